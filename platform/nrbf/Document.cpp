/*
 * Appends classes, objects, strings and arrays to the document's flat vectors and hands back the
 * new element's index. A class goes in before its objects, since AddObject takes the slot count
 * from it, and AddObject or AddArray makes the range that Set or SetItem then fills.
 */
#include "platform/nrbf/Document.h"

#include <bit>
#include <cassert>

namespace platform::nrbf {

Value Value::Single(float f) {
    return {ValueKind::Primitive, PrimitiveType::Single, 0, std::bit_cast<uint32_t>(f)};
}

float Value::AsSingle() const {
    return std::bit_cast<float>(static_cast<uint32_t>(Bits));
}

uint32_t Document::AddClass(std::string_view name, std::initializer_list<Member> members, bool system,
                            bool valueType) {
    ClassInfo c;
    c.Name = name;
    c.FirstMember = static_cast<uint32_t>(Members.size());
    c.MemberCount = static_cast<uint32_t>(members.size());
    c.System = system;
    c.ValueType = valueType;
    Members.insert(Members.end(), members.begin(), members.end());
    Classes.push_back(c);
    return static_cast<uint32_t>(Classes.size() - 1);
}

uint32_t Document::AddObject(uint32_t classIndex) {
    assert(classIndex < Classes.size());
    Object o;
    o.Kind = ObjectKind::Class;
    o.Class = classIndex;
    o.First = static_cast<uint32_t>(Values.size());
    o.Count = Classes[classIndex].MemberCount;
    // The new values start null. Growth may move Values, so a span taken from ValuesOf before this
    // call must not be used after it.
    Values.resize(Values.size() + o.Count);
    Objects.push_back(o);
    return static_cast<uint32_t>(Objects.size() - 1);
}

uint32_t Document::AddString(std::string_view text) {
    Object o;
    o.Kind = ObjectKind::String;
    o.Text = text;
    Objects.push_back(o);
    return static_cast<uint32_t>(Objects.size() - 1);
}

uint32_t Document::AddArray(BinaryType elementType, std::string_view elementClass, int32_t length,
                            uint32_t items) {
    assert(length >= 0 && items <= static_cast<uint32_t>(length));
    Object o;
    o.Kind = ObjectKind::Array;
    o.ElementType = elementType;
    o.Text = elementClass;
    o.Length = length;
    o.First = static_cast<uint32_t>(Entries.size());
    o.Count = items;
    Entries.resize(Entries.size() + items);
    // Slots are numbered from 0, so SetItem finds slot s at First + s. With length 8 and 5 items,
    // slots 5 to 7 have no entry and count as null.
    for (uint32_t i = 0; i < items; ++i)
        Entries[o.First + i].Slot = static_cast<int32_t>(i);
    Objects.push_back(o);
    return static_cast<uint32_t>(Objects.size() - 1);
}

std::string_view Document::Intern(std::string text) {
    // A deque leaves its strings in place as it grows, so earlier views stay valid, short texts
    // included.
    return pool_.emplace_back(std::move(text));
}

}  // namespace platform::nrbf
