// The object graph of one MS-NRBF stream: class records with their member types, strings, arrays and
// the values in their slots. The reader produces one; the writer serializes one. Everything lives in
// flat vectors indexed by number, so a document of thousands of objects costs a handful of allocations.
//
// Texts are views: a document read from bytes points into those bytes, and one built for writing
// points into the caller's strings or into its own pool (Intern). Keep them alive while it is used.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::nrbf {

// BinaryTypeEnum: how a member's value is stored.
enum class BinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// PrimitiveTypeEnum. None marks "not a primitive".
enum class PrimitiveType : uint8_t {
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
};

// Bytes of a fixed-size primitive; 0 for the variable-size and unknown ones, which we do not handle.
constexpr int PrimitiveSize(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
            return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::Double:
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            return 8;
        default:
            return 0;
    }
}

struct Member {
    std::string_view Name;
    BinaryType Type = BinaryType::Primitive;
    PrimitiveType Primitive = PrimitiveType::None;  // Primitive and PrimitiveArray members
    std::string_view TypeName;                      // SystemClass and Class members

    static Member Of(std::string_view name, PrimitiveType primitive) {
        return {name, BinaryType::Primitive, primitive, {}};
    }
    static Member String(std::string_view name) {
        return {name, BinaryType::String, PrimitiveType::None, {}};
    }
    static Member StringArray(std::string_view name) {
        return {name, BinaryType::StringArray, PrimitiveType::None, {}};
    }
    // A class of the writer's own library (records, enumerations, arrays of records).
    static Member Class(std::string_view name, std::string_view className) {
        return {name, BinaryType::Class, PrimitiveType::None, className};
    }
    static Member SystemClass(std::string_view name, std::string_view className) {
        return {name, BinaryType::SystemClass, PrimitiveType::None, className};
    }
};

struct ClassInfo {
    std::string_view Name;
    uint32_t FirstMember = 0;  // into Document::Members
    uint32_t MemberCount = 0;
    bool System = false;     // a runtime class, written without a library (generic lists)
    bool ValueType = false;  // written inline, with a negative id, wherever it is used (enumerations)
};

enum class ValueKind : uint8_t { Null, Primitive, Object };

struct Value {
    ValueKind Kind = ValueKind::Null;
    PrimitiveType Primitive = PrimitiveType::None;
    uint32_t Object = 0;  // index into Document::Objects
    uint64_t Bits = 0;    // a primitive's little-endian bytes, zero-extended

    static Value Null() { return {}; }
    static Value Boolean(bool b) { return {ValueKind::Primitive, PrimitiveType::Boolean, 0, b ? 1u : 0u}; }
    static Value Int32(int32_t i) {
        return {ValueKind::Primitive, PrimitiveType::Int32, 0, static_cast<uint32_t>(i)};
    }
    static Value Single(float f);
    static Value Ref(uint32_t object) { return {ValueKind::Object, PrimitiveType::None, object, 0}; }

    bool IsNull() const { return Kind == ValueKind::Null; }
    // Any non-zero byte is true, as the runtime reads it.
    bool AsBoolean() const { return (Bits & 0xff) != 0; }
    int32_t AsInt32() const { return static_cast<int32_t>(static_cast<uint32_t>(Bits)); }
    float AsSingle() const;
};

enum class ObjectKind : uint8_t { Class, String, Array };

struct Object {
    ObjectKind Kind = ObjectKind::Class;
    int32_t Id = 0;      // as read from a stream; the writer numbers objects itself
    uint32_t Class = 0;  // Class: index into Document::Classes
    uint32_t First = 0;  // Class: first member value in Values; Array: first entry in Entries
    uint32_t Count = 0;  // Class: member values; Array: entries (the non-null slots)
    int32_t Length = 0;  // Array: slots, nulls included
    BinaryType ElementType = BinaryType::Object;  // Array: String for a string array
    std::string_view Text;                        // String: the text; Array: element class, if any
};

// A non-null array slot. Null slots are not stored, so a run of a billion nulls costs nothing.
struct ArrayEntry {
    int32_t Slot = 0;
    Value Item;
};

class Document {
public:
    std::vector<Member> Members;
    std::vector<ClassInfo> Classes;
    std::vector<Object> Objects;
    std::vector<Value> Values;
    std::vector<ArrayEntry> Entries;  // each array's entries in ascending slot order
    uint32_t Root = 0;                // index into Objects

    Document() = default;
    Document(Document&&) = default;
    Document& operator=(Document&&) = default;
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // Building.
    uint32_t AddClass(std::string_view name, std::initializer_list<Member> members, bool system = false,
                      bool valueType = false);
    // A class object whose member values start null; fill them with Set.
    uint32_t AddObject(uint32_t classIndex);
    void Set(uint32_t object, uint32_t member, Value value) {
        Values[Objects[object].First + member] = value;
    }
    uint32_t AddString(std::string_view text);
    // An array of `length` slots whose first `items` slots are filled with SetItem; the rest are null.
    uint32_t AddArray(BinaryType elementType, std::string_view elementClass, int32_t length, uint32_t items);
    void SetItem(uint32_t array, uint32_t slot, Value value) {
        Entries[Objects[array].First + slot] = {static_cast<int32_t>(slot), value};
    }
    // Keeps a text alive as long as the document.
    std::string_view Intern(std::string text);

    // Reading.
    const ClassInfo& ClassOf(const Object& o) const { return Classes[o.Class]; }
    std::span<const Member> MembersOf(const ClassInfo& c) const {
        return {Members.data() + c.FirstMember, c.MemberCount};
    }
    std::span<const Value> ValuesOf(const Object& o) const { return {Values.data() + o.First, o.Count}; }
    std::span<const ArrayEntry> EntriesOf(const Object& o) const {
        return {Entries.data() + o.First, o.Count};
    }

private:
    std::deque<std::string> pool_;
};

}  // namespace platform::nrbf
