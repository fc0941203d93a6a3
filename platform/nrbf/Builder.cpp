/*
 * Builds .NET-style object records in doc_: classes, boxed enums and generic lists. Class and list
 * definitions are registered on first use and then found again by name, in classes_ and lists_, so
 * repeated values share one definition. A list is made in steps: its item array, then the filled
 * items, then the list object that refers to the array.
 */
#include "platform/nrbf/Builder.h"

namespace platform::nrbf {

uint32_t Builder::Class(std::string_view name, std::initializer_list<Member> members) {
    // The name alone decides a match: on a repeat call the members passed in are ignored and the
    // first definition stands.
    for (const auto& [n, index] : classes_)
        if (n == name) return index;
    uint32_t index = doc_.AddClass(name, members);
    classes_.emplace_back(name, index);
    return index;
}

Value Builder::Enum(std::string_view enumClass, int32_t value) {
    uint32_t cls = UINT32_MAX;
    for (const auto& [n, index] : classes_)
        if (n == enumClass) cls = index;
    // UINT32_MAX marks a name not found. Enum classes share classes_ with ordinary ones, so a name
    // already registered through Class is reused here.
    if (cls == UINT32_MAX) {
        cls = doc_.AddClass(enumClass, {Member::Of("value__", PrimitiveType::Int32)}, false, true);
        classes_.emplace_back(enumClass, cls);
    }
    uint32_t boxed = doc_.AddObject(cls);
    doc_.Set(boxed, 0, Value::Int32(value));
    return Value::Ref(boxed);
}

Builder::ListType& Builder::StringListType() {
    for (ListType& t : lists_)
        if (t.Element == kStringType) return t;
    ListType t;
    t.Element = kStringType;
    t.Name = kStringListType;
    t.Class = doc_.AddClass(kStringListType,
                            {Member::StringArray("_items"), Member::Of("_size", PrimitiveType::Int32),
                             Member::Of("_version", PrimitiveType::Int32)},
                            true);
    return lists_.emplace_back(t);
}

Builder::ListType& Builder::RecordListType(std::string_view elementClass) {
    for (ListType& t : lists_)
        if (t.Element == elementClass) return t;
    ListType t;
    t.Element = elementClass;
    t.Name = doc_.Intern(ListTypeName(elementClass, library_));
    std::string_view arrayType = doc_.Intern(std::string(elementClass) + "[]");
    t.Class = doc_.AddClass(t.Name,
                            {Member::Class("_items", arrayType), Member::Of("_size", PrimitiveType::Int32),
                             Member::Of("_version", PrimitiveType::Int32)},
                            true);
    return lists_.emplace_back(t);
}

uint32_t Builder::ItemArray(BinaryType elementType, std::string_view elementClass, size_t count) {
    if (count > 0) {
        auto n = static_cast<uint32_t>(count);
        return doc_.AddArray(elementType, elementClass, ListCapacity(count), n);
    }
    // Empty lists of one element type all refer to a single zero-length array, created on first
    // need and remembered in the type's EmptyArray.
    ListType& t = elementType == BinaryType::String ? StringListType() : RecordListType(elementClass);
    if (t.EmptyArray == UINT32_MAX) t.EmptyArray = doc_.AddArray(elementType, elementClass, 0, 0);
    return t.EmptyArray;
}

Value Builder::ListOf(uint32_t listClass, uint32_t array, size_t count) {
    uint32_t list = doc_.AddObject(listClass);
    // Slots 0, 1 and 2 follow the member order declared in the list types: _items, _size,
    // _version. Three items give _size 3 and _version 3, whatever capacity the array has.
    doc_.Set(list, 0, Value::Ref(array));
    doc_.Set(list, 1, Value::Int32(static_cast<int32_t>(count)));
    // The runtime's _version counts mutations; a list filled by adding once per item has its count.
    doc_.Set(list, 2, Value::Int32(static_cast<int32_t>(count)));
    return Value::Ref(list);
}

Value Builder::StringList(std::span<const std::string> items) {
    uint32_t array = ItemArray(BinaryType::String, {}, items.size());
    for (size_t i = 0; i < items.size(); ++i)
        doc_.SetItem(array, static_cast<uint32_t>(i), Text(items[i]));
    return ListOf(StringListType().Class, array, items.size());
}

}  // namespace platform::nrbf
