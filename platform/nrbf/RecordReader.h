// Typed access to the records of a read document. Members are found by name (the class record's
// own member list decides where each one is), and each is checked against the type the caller
// expects; the first problem is kept as the error, naming the class and the member. After a problem
// every read returns a default, so a caller reads a whole record and checks Failed() once.
//
// Generic lists are the runtime's List`1 objects: `_items` (an array at least `_size` long) and
// `_size`; `_version` and the slots past `_size` are ignored. A null list reads as empty; a null item
// within `_size` is refused.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/nrbf/Document.h"
#include "platform/nrbf/Lists.h"

namespace platform::nrbf {

class Fields;

// Where a value sits, for messages: "Class.member", "Class.member[3]", or the root.
struct Place {
    std::string_view Class;
    std::string_view Member;
    int32_t Item = -1;

    std::string Text() const;
};

class RecordReader {
public:
    explicit RecordReader(const Document& doc);

    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }
    // Keeps the first message only.
    void Fail(std::string message);

    const Document& Doc() const { return doc_; }
    // The root object as a record of the class.
    std::optional<Fields> Root(std::string_view className);
    // Counts text copied out of the document. A string is stored once but may be referenced from
    // any number of slots, so without a limit a small file could ask for gigabytes.
    bool Spend(size_t bytes);

    // The object a value points to as a record of the class.
    std::optional<Fields> AsRecord(const Value& v, std::string_view className, const Place& where,
                                   bool nullable);

private:
    const Document& doc_;
    std::string error_;
    size_t textBudget_ = 0;
};

// The members of one class object.
class Fields {
public:
    Fields(RecordReader& reader, uint32_t object) : reader_(&reader), object_(object) {}

    uint32_t ObjectIndex() const { return object_; }
    std::string_view ClassName() const;

    float Single(std::string_view member);
    int32_t Int32(std::string_view member);
    bool Boolean(std::string_view member);
    // A null text reads as empty.
    std::string String(std::string_view member);
    // An enumeration, stored as an object of its class holding the Int32 `value__`.
    int32_t Enum(std::string_view member, std::string_view enumClass);
    // A nested record; none when the member is null (an error unless nullable) or on any problem.
    std::optional<Fields> Record(std::string_view member, std::string_view className, bool nullable = false);

    std::vector<std::string> StringList(std::string_view member);
    // Appends every item of a list of records to `out`, in order, each read by fill(Fields&, T&).
    template <class T, class F>
    void RecordList(std::string_view member, std::string_view elementClass, std::vector<T>& out, F&& fill) {
        std::string_view owner = ClassName();
        std::span<const ArrayEntry> items = ListItems(member, elementClass);
        out.reserve(out.size() + items.size());
        for (const ArrayEntry& e : items) {
            std::optional<Fields> item =
                reader_->AsRecord(e.Item, elementClass, {owner, member, e.Slot}, false);
            if (!item) return;
            fill(*item, out.emplace_back());
            if (reader_->Failed()) return;
        }
    }

private:
    // The member's value when it exists and is stored as one of the given types.
    const Value* Find(std::string_view member, std::initializer_list<BinaryType> types,
                      PrimitiveType primitive = PrimitiveType::None);
    // The first `_size` entries of a list's item array, all non-null.
    std::span<const ArrayEntry> ListItems(std::string_view member, std::string_view elementClass);
    std::string Where(std::string_view member) const;

    RecordReader* reader_;
    uint32_t object_;
    uint32_t hint_ = 0;  // members are usually read in their stored order
};

}  // namespace platform::nrbf
