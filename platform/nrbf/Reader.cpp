#include "platform/nrbf/Reader.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/nrbf/Records.h"
#include "platform/nrbf/Utf8.h"

namespace platform::nrbf {

namespace {

// Object or library ids to indexes. The serializer numbers from 1 upward (and downward for inline
// value types), so small ids go to flat tables; the rest, which only odd writers use, to a map.
class IdTable {
public:
    // Ids whose magnitude reaches the limit go to the map, so one huge id in a short stream cannot
    // force a huge flat table.
    explicit IdTable(size_t denseLimit) : limit_(denseLimit) {}

    // False when the id is taken.
    bool Insert(int32_t id, uint32_t index) {
        if (std::vector<uint32_t>* table = Table(id)) {
            uint64_t at = Slot(id);
            // Grows to at least at + 1 entries, doubling when that is more, and stops at the
            // limit. Table returns a vector only when the slot is below the limit, so the entry
            // exists after this.
            if (at >= table->size())
                table->resize(std::min<uint64_t>(limit_, std::max<uint64_t>(at + 1, table->size() * 2)), 0);
            // Entries hold index + 1, as 0 marks a free one: index 0 is stored as 1, and Find
            // takes the 1 off again.
            if ((*table)[at] != 0) return false;
            (*table)[at] = index + 1;
            return true;
        }
        return other_.emplace(id, index).second;
    }

    std::optional<uint32_t> Find(int32_t id) {
        if (std::vector<uint32_t>* table = Table(id)) {
            uint64_t at = Slot(id);
            if (at >= table->size() || (*table)[at] == 0) return std::nullopt;
            return (*table)[at] - 1;
        }
        auto it = other_.find(id);
        if (it == other_.end()) return std::nullopt;
        return it->second;
    }

private:
    static uint64_t Slot(int32_t id) {
        // Widened first because the lowest int32_t has no positive counterpart in 32 bits. Ids 5
        // and -5 share slot 5 but not a table, as Table picks one by sign.
        int64_t key = id;
        return static_cast<uint64_t>(key >= 0 ? key : -key);
    }
    // The flat table that holds this id, or null when the map does.
    std::vector<uint32_t>* Table(int32_t id) {
        if (Slot(id) >= limit_) return nullptr;
        return id >= 0 ? &positive_ : &negative_;
    }

    size_t limit_;
    std::vector<uint32_t> positive_;
    std::vector<uint32_t> negative_;
    std::unordered_map<int32_t, uint32_t> other_;
};

// The names stand in the order of the record type numbers, so the type byte is the index.
const char* RecordName(uint8_t type) {
    static constexpr const char* kNames[] = {"SerializedStreamHeader",
                                             "ClassWithId",
                                             "SystemClassWithMembers",
                                             "ClassWithMembers",
                                             "SystemClassWithMembersAndTypes",
                                             "ClassWithMembersAndTypes",
                                             "BinaryObjectString",
                                             "BinaryArray",
                                             "MemberPrimitiveTyped",
                                             "MemberReference",
                                             "ObjectNull",
                                             "MessageEnd",
                                             "BinaryLibrary",
                                             "ObjectNullMultiple256",
                                             "ObjectNullMultiple",
                                             "ArraySinglePrimitive",
                                             "ArraySingleObject",
                                             "ArraySingleString"};
    return type < std::size(kNames) ? kNames[type] : "unknown";
}

// 4 is a gap in PrimitiveType. Char and Decimal pass here; ClassRecord turns them down for plain
// members because PrimitiveSize gives 0 for them.
bool KnownPrimitive(uint8_t p) {
    return p >= 1 && p <= 16 && p != 4;
}

class StreamReader {
public:
    explicit StreamReader(std::span<const uint8_t> bytes)
        : in_(bytes), objects_(bytes.size() + 64), libraries_(bytes.size() + 64) {
        // First guesses from the input size, capped so that the reservation stays bounded; 1 MiB
        // already reaches the cap of 65536 objects. The vectors still grow past these sizes when
        // needed.
        doc_.Objects.reserve(std::min<size_t>(bytes.size() / 16, 1 << 16));
        doc_.Values.reserve(std::min<size_t>(bytes.size() / 8, 1 << 17));
        pendingValues_.reserve(std::min<size_t>(bytes.size() / 32, 1 << 14));
    }

    std::optional<Document> Run(std::string* error) {
        if (!Parse()) {
            if (error) *error = std::move(error_);
            return std::nullopt;
        }
        return std::move(doc_);
    }

private:
    // An object or array whose values are still being read. It refers to the object by index, as
    // Objects may move while the frame is open.
    struct Frame {
        uint32_t Object;
        int32_t Next;  // next member or slot
        bool Array;
    };

    bool Parse() {
        if (in_.empty()) return Fail("the file is empty");
        uint8_t type;
        if (!U8(type)) return false;
        if (type != static_cast<uint8_t>(RecordType::SerializedStreamHeader))
            return Fail("not a serialized stream: it starts with record type " + std::to_string(type));
        int32_t rootId, headerId, major, minor;
        if (!I32(rootId) || !I32(headerId) || !I32(major) || !I32(minor)) return false;
        if (major != 1)
            return Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));

        for (;;) {
            if (stack_.empty()) {
                start_ = pos_;
                if (!U8(type)) return false;
                switch (static_cast<RecordType>(type)) {
                    case RecordType::MessageEnd:
                        // A record is the whole file: what follows its end is damage, not slack.
                        if (Left() > 0)
                            return Fail("the file goes on past the record's end (" + std::to_string(Left()) +
                                        (Left() == 1 ? " byte more)" : " bytes more)"));
                        return Resolve(rootId);
                    case RecordType::BinaryLibrary:
                        if (!Library()) return false;
                        break;
                    case RecordType::BinaryObjectString: {
                        uint32_t ignored;
                        if (!String(ignored)) return false;
                        break;
                    }
                    case RecordType::ArraySingleString:
                    case RecordType::ArraySingleObject:
                    case RecordType::BinaryArray:
                        if (!Array(static_cast<RecordType>(type))) return false;
                        break;
                    default: {
                        uint32_t ignored;
                        if (!ClassObject(type, ignored)) return false;
                    }
                }
                continue;
            }
            if (stack_.back().Array) {
                if (!ArraySlot()) return false;
            } else {
                if (!MemberValue()) return false;
            }
        }
    }

    // The member values of the class object on top of the stack, up to the first nested object
    // written in place, which gets a frame of its own.
    bool MemberValue() {
        // Kept as numbers, not references: String adds to Objects inside the loop and may move
        // them.
        const uint32_t objectIndex = stack_.back().Object;
        const uint32_t first = doc_.Objects[objectIndex].First;
        const uint32_t count = doc_.Objects[objectIndex].Count;
        const uint32_t firstMember = doc_.Classes[doc_.Objects[objectIndex].Class].FirstMember;
        for (;;) {
            Frame& f = stack_.back();
            if (f.Next == static_cast<int32_t>(count)) {
                stack_.pop_back();
                return true;
            }
            // Members and Values stay put until a nested class record is read, which ends the loop.
            const Member& member = doc_.Members[firstMember + f.Next];
            const uint32_t at = first + static_cast<uint32_t>(f.Next);
            // Moved on before the value is read. A nested class record pushes a frame, which may
            // leave f dangling, and when this frame is on top again it must carry on with the next
            // member. owed_ drops first too, so the check in ClassObject counts only what remains.
            ++f.Next;
            --owed_;
            if (member.Type == BinaryType::Primitive) {
                Value& v = doc_.Values[at];
                v.Kind = ValueKind::Primitive;
                v.Primitive = member.Primitive;
                // ClassRecord lets through only primitives of 1, 2, 4 or 8 bytes, so at least one
                // byte is read here, as owed_ assumes.
                if (!Raw(PrimitiveSize(member.Primitive), v.Bits)) return false;
                continue;
            }
            uint8_t type;
            // Other members start with a record of their own, and its type byte decides how the
            // value is read; the declared member type is not compared with it.
            if (!RecordStart(type)) return false;
            switch (static_cast<RecordType>(type)) {
                case RecordType::ObjectNull:
                    doc_.Values[at] = Value::Null();
                    break;
                case RecordType::MemberReference:
                    if (!Reference(doc_.Values[at], false, at)) return false;
                    break;
                case RecordType::BinaryObjectString: {
                    uint32_t index;
                    if (!String(index)) return false;
                    doc_.Values[at] = Value::Ref(index);
                    break;
                }
                case RecordType::ClassWithId:
                case RecordType::ClassWithMembersAndTypes:
                case RecordType::SystemClassWithMembersAndTypes: {
                    uint32_t index;
                    if (!ClassObject(type, index)) return false;
                    // Values is indexed afresh because ClassObject has resized it. The nested
                    // object's own members are not read yet; returning lets the loop in Parse fill
                    // them first.
                    doc_.Values[at] = Value::Ref(index);
                    return true;
                }
                default:
                    return Fail(std::string(RecordName(type)) + " record cannot stand in member " +
                                std::string(member.Name));
            }
        }
    }

    // The slots of the array on top of the stack, up to the first record written in place.
    bool ArraySlot() {
        const uint32_t arrayIndex = stack_.back().Object;
        const int32_t length = doc_.Objects[arrayIndex].Length;
        for (;;) {
            Frame& f = stack_.back();
            const int32_t slot = f.Next;
            if (slot == length) {
                stack_.pop_back();
                return true;
            }
            uint8_t type;
            if (!RecordStart(type)) return false;
            switch (static_cast<RecordType>(type)) {
                case RecordType::ObjectNull:
                    ++f.Next;
                    break;
                case RecordType::ObjectNullMultiple256:
                case RecordType::ObjectNullMultiple: {
                    int32_t run;
                    if (type == static_cast<uint8_t>(RecordType::ObjectNullMultiple256)) {
                        uint8_t small;
                        if (!U8(small)) return false;
                        run = small;
                    } else if (!I32(run)) {
                        return false;
                    }
                    // A run must cover at least one slot, so each record read here moves the array
                    // on.
                    if (run <= 0) return Fail("a run of " + std::to_string(run) + " null slots");
                    // Compared by subtraction so that slot + run cannot overflow. In an array of 8
                    // at slot 3, a run of 5 ends it exactly and a run of 6 fails.
                    if (run > length - slot)
                        return Fail("a run of " + std::to_string(run) +
                                    " null slots passes the end of an array of " + std::to_string(length) +
                                    " at slot " + std::to_string(slot));
                    f.Next += run;
                    break;
                }
                case RecordType::MemberReference: {
                    ++f.Next;
                    // Reference adds to the pending list, not to Entries, so the item passed to it
                    // stays put during the call.
                    uint32_t entry = AddEntry(arrayIndex, slot);
                    if (!Reference(doc_.Entries[entry].Item, true, entry)) return false;
                    break;
                }
                case RecordType::BinaryObjectString: {
                    ++f.Next;
                    uint32_t index;
                    if (!String(index)) return false;
                    doc_.Entries[AddEntry(arrayIndex, slot)].Item = Value::Ref(index);
                    break;
                }
                case RecordType::ClassWithId:
                case RecordType::ClassWithMembersAndTypes:
                case RecordType::SystemClassWithMembersAndTypes: {
                    ++f.Next;
                    // The entry is made before the object is read and found again by index. The
                    // return below is needed because the push may have moved the frame that f
                    // refers to.
                    uint32_t entry = AddEntry(arrayIndex, slot);
                    uint32_t index;
                    if (!ClassObject(type, index)) return false;
                    doc_.Entries[entry].Item = Value::Ref(index);
                    return true;
                }
                default:
                    return Fail(std::string(RecordName(type)) + " record cannot stand in an array slot");
            }
        }
    }

    // The type byte of the record in a member or slot; libraries may come first.
    bool RecordStart(uint8_t& type) {
        // A library record fills no slot, so the loop goes on to the record after it. start_ is
        // set each time so that an error names the record that caused it.
        for (;;) {
            start_ = pos_;
            if (!U8(type)) return false;
            if (type != static_cast<uint8_t>(RecordType::BinaryLibrary)) return true;
            if (!Library()) return false;
        }
    }

    uint32_t AddEntry(uint32_t arrayIndex, int32_t slot) {
        // Only one array is open at a time (arrays never nest in place), so its entries stay contiguous.
        doc_.Entries.push_back({slot, Value::Null()});
        ++doc_.Objects[arrayIndex].Count;
        return static_cast<uint32_t>(doc_.Entries.size() - 1);
    }

    // at is the position of v in Values or, with inArray, in Entries. Resolve works from that
    // number because v itself may move as the vectors grow.
    bool Reference(Value& v, bool inArray, uint32_t at) {
        int32_t id;
        if (!I32(id)) return false;
        // Resolved after MessageEnd; until then the id waits in Bits.
        v = Value::Ref(0);
        // Kept as 32 unsigned bits: id -3 waits as 0xFFFFFFFD, and ResolveOne casts it back to -3.
        v.Bits = static_cast<uint32_t>(id);
        (inArray ? pendingEntries_ : pendingValues_).push_back({at, start_});
        return true;
    }

    bool Library() {
        int32_t id;
        std::string_view name;
        if (!I32(id) || !Text(name)) return false;
        // Only the id's presence matters, so the index is always 0. Library ids have a table of
        // their own, so library 2 and object 2 do not clash.
        if (!libraries_.Insert(id, 0)) return Fail("library id " + std::to_string(id) + " is used twice");
        return true;
    }

    bool KnownLibrary() {
        int32_t id;
        if (!I32(id)) return false;
        if (!libraries_.Find(id))
            return Fail("library id " + std::to_string(id) + " was not declared before");
        return true;
    }

    bool String(uint32_t& index) {
        int32_t id;
        std::string_view text;
        if (!I32(id) || !Text(text)) return false;
        index = static_cast<uint32_t>(doc_.Objects.size());
        Object o;
        o.Kind = ObjectKind::String;
        o.Id = id;
        o.Text = text;
        doc_.Objects.push_back(o);
        return AddId(id, index);
    }

    bool AddId(int32_t id, uint32_t index) {
        if (!objects_.Insert(id, index)) return Fail("object id " + std::to_string(id) + " is used twice");
        return true;
    }

    // Reads an array's header and pushes its frame; ArraySlot then reads the slots. Parse calls
    // this only at top level, which is what keeps an array's entries in one run.
    bool Array(RecordType type) {
        if (stack_.size() >= kMaxDepth) return Fail("objects nest too deeply");
        int32_t id, length;
        Object o;
        o.Kind = ObjectKind::Array;
        if (!I32(id)) return false;
        if (type == RecordType::BinaryArray) {
            uint8_t arrayType, element;
            int32_t rank;
            if (!U8(arrayType) || !I32(rank)) return false;
            if (arrayType != kBinaryArraySingle || rank != 1)
                return Fail("only single-dimension arrays are supported (array type " +
                            std::to_string(arrayType) + ", rank " + std::to_string(rank) + ")");
            if (!I32(length) || !U8(element)) return false;
            if (element > static_cast<uint8_t>(BinaryType::PrimitiveArray))
                return Fail("unknown array element type " + std::to_string(element));
            o.ElementType = static_cast<BinaryType>(element);
            switch (o.ElementType) {
                case BinaryType::Primitive:
                    return Fail("arrays of primitives are not supported");
                // The primitive type byte must be consumed to reach the slots, but the document
                // does not keep it.
                case BinaryType::PrimitiveArray: {
                    uint8_t p;
                    if (!U8(p)) return false;
                    if (!KnownPrimitive(p)) return Fail("unknown primitive type " + std::to_string(p));
                    break;
                }
                case BinaryType::SystemClass:
                    if (!Text(o.Text)) return false;
                    break;
                case BinaryType::Class:
                    if (!Text(o.Text) || !KnownLibrary()) return false;
                    break;
                default:
                    break;
            }
        } else {
            if (!I32(length)) return false;
            o.ElementType = type == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
        }
        // The length is not held against the bytes left, since one short ObjectNullMultiple record
        // can cover a million slots. Nothing is allocated for it: Count starts at 0 and AddEntry
        // adds entries one by one.
        if (length < 0) return Fail("array length " + std::to_string(length));
        o.Id = id;
        o.Length = length;
        o.First = static_cast<uint32_t>(doc_.Entries.size());
        uint32_t index = static_cast<uint32_t>(doc_.Objects.size());
        doc_.Objects.push_back(o);
        if (!AddId(id, index)) return false;
        stack_.push_back({index, 0, true});
        return true;
    }

    // ClassWithId, ClassWithMembersAndTypes or SystemClassWithMembersAndTypes; pushes its frame.
    bool ClassObject(uint8_t type, uint32_t& index) {
        uint32_t classIndex = 0;
        int32_t id = 0;
        switch (static_cast<RecordType>(type)) {
            case RecordType::ClassWithId: {
                int32_t metadataId;
                if (!I32(id) || !I32(metadataId)) return false;
                // The metadata id may name an object that was itself a ClassWithId, as only its
                // Class index is taken. This object's own id is added later, so it cannot name
                // itself.
                std::optional<uint32_t> meta = objects_.Find(metadataId);
                if (!meta || doc_.Objects[*meta].Kind != ObjectKind::Class)
                    return Fail("ClassWithId names metadata id " + std::to_string(metadataId) +
                                ", which is no earlier class record");
                classIndex = doc_.Objects[*meta].Class;
                break;
            }
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::SystemClassWithMembersAndTypes:
                if (!ClassRecord(type == static_cast<uint8_t>(RecordType::SystemClassWithMembersAndTypes), id,
                                 classIndex))
                    return false;
                break;
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembers:
                return Fail("class records without member types are not supported");
            case RecordType::ArraySinglePrimitive:
                return Fail("arrays of primitives are not supported");
            default:
                if (type > static_cast<uint8_t>(RecordType::ArraySingleString))
                    return Fail("unknown record type " + std::to_string(type));
                return Fail(std::string(RecordName(type)) + " record cannot stand here");
        }
        if (stack_.size() >= kMaxDepth) return Fail("objects nest too deeply");
        // Together with owed_, the check on this count bounds the resize of Values by the input:
        // with 10 values still owed and 12 bytes left, a class of 2 members passes and one of 3
        // fails.
        const uint32_t count = doc_.Classes[classIndex].MemberCount;
        // Each member value takes at least one byte, so more than the bytes left cannot be real.
        if (owed_ + count > Left())
            return Fail("object " + std::to_string(id) + " has " + std::to_string(count) +
                        " members, more than the bytes left");
        Object o;
        o.Kind = ObjectKind::Class;
        o.Id = id;
        o.Class = classIndex;
        o.First = static_cast<uint32_t>(doc_.Values.size());
        o.Count = count;
        index = static_cast<uint32_t>(doc_.Objects.size());
        doc_.Objects.push_back(o);
        // The values start null and MemberValue fills them by index. An object without members
        // still gets a frame, which MemberValue pops at once.
        doc_.Values.resize(doc_.Values.size() + count);
        if (!AddId(id, index)) return false;
        owed_ += count;
        stack_.push_back({index, 0, false});
        return true;
    }

    // Adds a new ClassInfo for each such record, even if the name has been seen; objects share one
    // only through ClassWithId. The id read here belongs to the object that the record begins, and
    // ClassObject registers it.
    bool ClassRecord(bool system, int32_t& id, uint32_t& classIndex) {
        ClassInfo c;
        int32_t count;
        if (!I32(id) || !Text(c.Name) || !I32(count)) return false;
        // A member needs at least a name byte and a type byte.
        if (count < 0 || static_cast<uint64_t>(count) * 2 > Left())
            return Fail("class " + std::string(c.Name) + " declares " + std::to_string(count) +
                        " members, more than the bytes left");
        c.FirstMember = static_cast<uint32_t>(doc_.Members.size());
        c.MemberCount = static_cast<uint32_t>(count);
        c.System = system;
        doc_.Members.resize(doc_.Members.size() + c.MemberCount);
        // This pointer holds through the loops below, as nothing adds to Members until the record
        // is done.
        Member* members = doc_.Members.data() + c.FirstMember;
        // The stream lists all names, then all type bytes, then the extra type details, hence
        // three passes. Members A (Int32) and B (Class) come as A, B, 0, 4, then 8 for A, then a
        // class name and library id for B.
        for (uint32_t i = 0; i < c.MemberCount; ++i)
            if (!Text(members[i].Name)) return false;
        for (uint32_t i = 0; i < c.MemberCount; ++i) {
            uint8_t t;
            if (!U8(t)) return false;
            if (t > static_cast<uint8_t>(BinaryType::PrimitiveArray))
                return Fail("member " + std::string(members[i].Name) + " has unknown type " +
                            std::to_string(t));
            members[i].Type = static_cast<BinaryType>(t);
        }
        for (uint32_t i = 0; i < c.MemberCount; ++i) {
            Member& m = members[i];
            switch (m.Type) {
                case BinaryType::Primitive:
                case BinaryType::PrimitiveArray: {
                    uint8_t p;
                    if (!U8(p)) return false;
                    if (!KnownPrimitive(p))
                        return Fail("member " + std::string(m.Name) + " has unknown primitive type " +
                                    std::to_string(p));
                    m.Primitive = static_cast<PrimitiveType>(p);
                    if (m.Type == BinaryType::Primitive && PrimitiveSize(m.Primitive) == 0)
                        return Fail("member " + std::string(m.Name) + " has unsupported primitive type " +
                                    std::to_string(p));
                    break;
                }
                case BinaryType::SystemClass:
                    if (!Text(m.TypeName)) return false;
                    break;
                case BinaryType::Class:
                    if (!Text(m.TypeName) || !KnownLibrary()) return false;
                    break;
                default:
                    break;
            }
        }
        // The class's own library id closes the record, after the member details. System classes
        // have none, and reading one for them would eat into the first member value.
        if (!system && !KnownLibrary()) return false;
        classIndex = static_cast<uint32_t>(doc_.Classes.size());
        doc_.Classes.push_back(c);
        return true;
    }

    bool Resolve(int32_t rootId) {
        // Runs once the whole stream is read, so a reference may name a later object, or one that
        // leads back to its holder. Code that follows references must be ready for cycles.
        for (const Pending& p : pendingValues_)
            if (!ResolveOne(doc_.Values[p.At], p.Offset)) return false;
        for (const Pending& p : pendingEntries_)
            if (!ResolveOne(doc_.Entries[p.At].Item, p.Offset)) return false;
        std::optional<uint32_t> root = objects_.Find(rootId);
        if (!root) {
            // Points the message at the root id, which sits at byte 1, right after the header's
            // type byte.
            start_ = 1;
            return Fail("no top object: the root id " + std::to_string(rootId) + " names no object");
        }
        doc_.Root = *root;
        return true;
    }

    bool ResolveOne(Value& v, size_t offset) {
        auto id = static_cast<int32_t>(static_cast<uint32_t>(v.Bits));
        std::optional<uint32_t> index = objects_.Find(id);
        // Moves the reported position back to the reference, as the cursor is already past
        // MessageEnd.
        start_ = offset;
        if (!index)
            return Fail("a reference to object id " + std::to_string(id) + ", which the file does not hold");
        // Ref also clears Bits, where the id was waiting.
        v = Value::Ref(*index);
        return true;
    }

    // pos_ moves only after a check of the bytes left, so the subtraction cannot wrap.
    size_t Left() const { return in_.size() - pos_; }

    bool Need(size_t n) {
        if (Left() >= n) [[likely]]
            return true;
        return Short(n);
    }
    [[gnu::noinline]] bool Short(size_t n) {
        return Fail("the data ends inside a record (" + std::to_string(n) + " bytes needed, " +
                    std::to_string(Left()) + " left)");
    }
    bool U8(uint8_t& v) {
        if (!Need(1)) return false;
        v = in_[pos_++];
        return true;
    }
    bool I32(int32_t& v) {
        if (!Need(4)) return false;
        uint32_t u;
        // Copied with memcpy because the value may stand at any alignment.
        std::memcpy(&u, in_.data() + pos_, 4);
        if constexpr (std::endian::native == std::endian::big) u = __builtin_bswap32(u);
        v = static_cast<int32_t>(u);
        pos_ += 4;
        return true;
    }
    bool Raw(int size, uint64_t& bits) {
        if (!Need(static_cast<size_t>(size))) return false;
        // Builds the value low byte first, without sign extension: an Int16 of -2, bytes FE FF,
        // gives 0xFFFE. The cast comes before the shift because shifts reach 56 bits.
        bits = 0;
        for (int i = 0; i < size; ++i)
            bits |= static_cast<uint64_t>(in_[pos_ + i]) << (8 * i);
        pos_ += static_cast<size_t>(size);
        return true;
    }
    // LengthPrefixedString: a 7-bit varint byte count of one to five bytes, then UTF-8.
    bool Text(std::string_view& s) {
        uint32_t length = 0;
        for (int i = 0;; ++i) {
            uint8_t b;
            if (!U8(b)) return false;
            // The fifth byte supplies bits 28 to 30, so 7 is its largest value and 2^31 - 1 the
            // largest length. The test also refuses a continuation bit there, so the loop ends by
            // the fifth byte.
            if (i == 4 && b > 0x07) [[unlikely]]
                return Fail("a string length prefix runs past five bytes or 2^31");
            // The low seven bits come first: bytes AC 02 give 0x2C + (2 << 7) = 300.
            length |= static_cast<uint32_t>(b & 0x7f) << (7 * i);
            if ((b & 0x80) == 0) break;
        }
        if (length > Left()) [[unlikely]]
            return Fail("a string of " + std::to_string(length) + " bytes passes the end of the data (" +
                        std::to_string(Left()) + " bytes left)");
        s = std::string_view(reinterpret_cast<const char*>(in_.data() + pos_), length);
        pos_ += length;
        if (!ValidUtf8(s)) [[unlikely]]
            return Fail("a string is not valid UTF-8");
        return true;
    }

    [[gnu::noinline]] bool Fail(std::string message) {
        // Only the first message is kept, and it gives the start of the record, not the cursor
        // position. The result is false in every case so that callers can return it directly.
        if (error_.empty()) error_ = "byte " + std::to_string(start_) + ": " + message;
        return false;
    }

    std::span<const uint8_t> in_;
    size_t pos_ = 0;
    size_t start_ = 0;  // where the record being read began, for messages
    Document doc_;
    IdTable objects_;
    IdTable libraries_;
    std::vector<Frame> stack_;
    struct Pending {
        uint32_t At;    // into Values or Entries
        size_t Offset;  // of the MemberReference, for messages
    };
    std::vector<Pending> pendingValues_;   // Values that hold an unresolved reference
    std::vector<Pending> pendingEntries_;  // Entries that hold one
    size_t owed_ = 0;                      // member values that open objects still need, at least a byte each
    std::string error_;
};

}  // namespace

// error may be null and is written only on failure, so a caller should test the returned optional,
// not the string.
std::optional<Document> Read(std::span<const uint8_t> bytes, std::string* error) {
    return StreamReader(bytes).Run(error);
}

}  // namespace platform::nrbf
