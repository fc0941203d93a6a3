// Builds documents for the writer in the shape the runtime gives the same objects: record classes
// of the writer's library, enumerations as boxed value types, List`1 objects whose item arrays grow
// 0, 4, 8, 16 ... with the slots past the count null, and one shared empty array per item type for
// the lists never added to.
//
// Names passed in (classes, members, element types) must outlive the document; string literals do.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/nrbf/Document.h"
#include "platform/nrbf/Lists.h"

namespace platform::nrbf {

class Builder {
public:
    Builder(Document& doc, std::string_view library) : doc_(doc), library_(library) {}

    Document& Doc() { return doc_; }

    // A record class; made once per name in the document, so later objects share its metadata.
    uint32_t Class(std::string_view name, std::initializer_list<Member> members);
    uint32_t Object(uint32_t classIndex) { return doc_.AddObject(classIndex); }
    Value Text(std::string_view text) { return Value::Ref(doc_.AddString(text)); }
    Value Enum(std::string_view enumClass, int32_t value);

    // Members that hold lists.
    static Member StringListMember(std::string_view name) {
        return Member::SystemClass(name, kStringListType);
    }
    Member RecordListMember(std::string_view name, std::string_view elementClass) {
        return Member::SystemClass(name, RecordListType(elementClass).Name);
    }

    Value StringList(std::span<const std::string> items);
    // make(item) gives each item's value, normally a Ref to a record object.
    template <class T, class F>
    Value RecordList(std::string_view elementClass, std::span<const T> items, F&& make) {
        uint32_t array = ItemArray(BinaryType::Class, elementClass, items.size());
        for (size_t i = 0; i < items.size(); ++i)
            doc_.SetItem(array, static_cast<uint32_t>(i), make(items[i]));
        return ListOf(RecordListType(elementClass).Class, array, items.size());
    }

private:
    struct ListType {
        std::string_view Element;
        std::string_view Name;
        uint32_t Class = 0;
        uint32_t EmptyArray = UINT32_MAX;
    };

    ListType& RecordListType(std::string_view elementClass);
    ListType& StringListType();
    uint32_t ItemArray(BinaryType elementType, std::string_view elementClass, size_t count);
    Value ListOf(uint32_t listClass, uint32_t array, size_t count);

    Document& doc_;
    std::string_view library_;
    std::vector<std::pair<std::string_view, uint32_t>> classes_;
    std::vector<ListType> lists_;  // [0] is the list of strings once made
};

}  // namespace platform::nrbf
