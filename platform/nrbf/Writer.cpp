/*
 * Serializes a document as a stream: header, library, the objects reached from the root in
 * breadth-first order, then the end mark. Run takes objects from a queue, WriteClassObject and
 * WriteArray write one each, and both pass their non-primitive values to WriteSlot. That writes a
 * string in full at first sight, a value type in place, and any other object as a reference,
 * queueing it when new. Ids come from one shared counter, so the order of look-ups decides the
 * numbers in the output.
 */
#include "platform/nrbf/Writer.h"

#include <cassert>
#include <limits>
#include <utility>

#include "platform/nrbf/Records.h"

namespace platform::nrbf {

namespace {

constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();
// Ids of value types are negative, so -1 could not mark a class as not yet written.
constexpr int32_t kNoMetadata = std::numeric_limits<int32_t>::min();

class StreamWriter {
public:
    StreamWriter(const Document& doc, std::string_view library)
        : doc_(doc),
          library_(library),
          ids_(doc.Objects.size(), 0),
          metadata_(doc.Classes.size(), kNoMetadata) {
        out_.reserve(128 + doc.Objects.size() * 24 + doc.Values.size() * 4);
    }

    std::vector<uint8_t> Run() {
        assert(doc_.Root < doc_.Objects.size());
        assert(doc_.Objects[doc_.Root].Kind == ObjectKind::Class);
        // The first look-up, so the root gets id 1, the library below gets 2, and the next new
        // object gets 3.
        auto [rootId, isNew] = LookUp(doc_.Root);
        (void)isNew;
        Record(RecordType::SerializedStreamHeader);
        I32(rootId);
        I32(-1);
        I32(1);
        I32(0);

        // The library is a referenceable thing of its own and takes the next id.
        libraryId_ = counter_++;
        // Forgets the root as the latest look-up, so a root whose first slot points to itself
        // still advances the counter.
        last_ = kNone;
        Record(RecordType::BinaryLibrary);
        I32(libraryId_);
        Text(library_);

        queue_.push_back(doc_.Root);
        // Goes by index because WriteSlot appends to queue_ during the loop, which would
        // invalidate iterators. An object is queued only when its id is new, so cycles come to an
        // end.
        for (size_t head = 0; head < queue_.size(); ++head) {
            uint32_t index = queue_[head];
            const Object& o = doc_.Objects[index];
            if (o.Kind == ObjectKind::Array)
                WriteArray(index);
            else
                WriteClassObject(index, ids_[index]);
        }
        Record(RecordType::MessageEnd);
        return std::move(out_);
    }

private:
    // The serializer's id generator: every look-up advances the counter, except a repeat look-up of
    // the thing looked up just before; a new thing takes the value before the step.
    std::pair<int32_t, bool> LookUp(uint32_t index) {
        if (index == last_) return {ids_[index], false};
        last_ = index;
        // Repeats leave gaps: with the counter at 5, looking up an older object returns its old id
        // and moves the counter to 6, which the next new object takes.
        int32_t step = counter_++;
        if (ids_[index] != 0) return {ids_[index], false};
        ids_[index] = step;
        return {step, true};
    }

    // The id is passed in because a value type written in place has none in ids_.
    void WriteClassObject(uint32_t index, int32_t id) {
        const Object& o = doc_.Objects[index];
        const ClassInfo& c = doc_.Classes[o.Class];
        std::span<const Member> members = doc_.MembersOf(c);
        if (metadata_[o.Class] != kNoMetadata) {
            Record(RecordType::ClassWithId);
            I32(id);
            I32(metadata_[o.Class]);
        } else {
            // Set before the members are written, so a value of the same class nested inside them
            // already uses the short record.
            metadata_[o.Class] = id;
            Record(c.System ? RecordType::SystemClassWithMembersAndTypes
                            : RecordType::ClassWithMembersAndTypes);
            I32(id);
            Text(c.Name);
            I32(static_cast<int32_t>(members.size()));
            for (const Member& m : members)
                Text(m.Name);
            // All type bytes come before the extra details, since they tell a reader which members
            // have details to follow.
            for (const Member& m : members)
                U8(static_cast<uint8_t>(m.Type));
            for (const Member& m : members) {
                switch (m.Type) {
                    case BinaryType::Primitive:
                    case BinaryType::PrimitiveArray:
                        U8(static_cast<uint8_t>(m.Primitive));
                        break;
                    case BinaryType::SystemClass:
                        Text(m.TypeName);
                        break;
                    case BinaryType::Class:
                        Text(m.TypeName);
                        I32(libraryId_);
                        break;
                    default:
                        break;
                }
            }
            if (!c.System) I32(libraryId_);
        }
        std::span<const Value> values = doc_.ValuesOf(o);
        for (size_t i = 0; i < members.size(); ++i) {
            // A primitive is written bare, with its width taken from the member's declared type;
            // anything else needs a record of its own.
            if (members[i].Type == BinaryType::Primitive) {
                assert(values[i].IsNull() || values[i].Primitive == members[i].Primitive);
                Raw(values[i].Bits, PrimitiveSize(members[i].Primitive));
            } else {
                WriteSlot(values[i]);
            }
        }
    }

    void WriteArray(uint32_t index) {
        const Object& o = doc_.Objects[index];
        int32_t id = ids_[index];
        if (o.ElementType == BinaryType::String) {
            Record(RecordType::ArraySingleString);
            I32(id);
            I32(o.Length);
        } else {
            Record(RecordType::BinaryArray);
            I32(id);
            U8(kBinaryArraySingle);
            I32(1);
            I32(o.Length);
            U8(static_cast<uint8_t>(o.ElementType));
            assert(o.ElementType != BinaryType::Primitive && o.ElementType != BinaryType::PrimitiveArray);
            // For an array, Text holds the name of the element type.
            if (o.ElementType == BinaryType::Class || o.ElementType == BinaryType::SystemClass) Text(o.Text);
            if (o.ElementType == BinaryType::Class) I32(libraryId_);
        }
        // `next` is the first slot not yet written. For a length of 5 with items at slots 0 and 3,
        // this writes the item, a run of 2 nulls, the item and a run of 1.
        int32_t next = 0;
        int32_t nulls = 0;
        for (const ArrayEntry& e : doc_.EntriesOf(o)) {
            // Skipped without moving `next`, so the slot joins the following null run.
            if (e.Item.IsNull()) continue;
            assert(e.Slot >= next && e.Slot < o.Length);
            nulls += e.Slot - next;
            if (nulls > 0) WriteNullRun(nulls);
            nulls = 0;
            WriteSlot(e.Item);
            next = e.Slot + 1;
        }
        if (o.Length > next) WriteNullRun(o.Length - next);
    }

    // One record for a member that is not a primitive, or for an array slot.
    void WriteSlot(const Value& v) {
        if (v.Kind != ValueKind::Object) {
            assert(v.IsNull());
            Record(RecordType::ObjectNull);
            return;
        }
        const Object& o = doc_.Objects[v.Object];
        if (o.Kind == ObjectKind::String) {
            auto [id, isNew] = LookUp(v.Object);
            if (isNew) {
                Record(RecordType::BinaryObjectString);
                I32(id);
                Text(o.Text);
            } else {
                Record(RecordType::MemberReference);
                I32(id);
            }
            return;
        }
        if (o.Kind == ObjectKind::Class && doc_.Classes[o.Class].ValueType) {
            // A boxed value: a new object every time it is written.
            int32_t id = -counter_++;
            // The number was taken outside LookUp, so the object looked up before this value no
            // longer counts as the latest and its next look-up takes a step.
            last_ = kNone;
            WriteClassObject(v.Object, id);
            return;
        }
        auto [id, isNew] = LookUp(v.Object);
        // The reference goes out now; the object's own record follows when Run reaches it in the
        // queue.
        if (isNew) queue_.push_back(v.Object);
        Record(RecordType::MemberReference);
        I32(id);
    }

    // Picks the shortest form for a count of at least 1, which both callers ensure; 255 is the
    // most that fits the one-byte form.
    void WriteNullRun(int32_t count) {
        if (count == 1) {
            Record(RecordType::ObjectNull);
        } else if (count < 256) {
            Record(RecordType::ObjectNullMultiple256);
            U8(static_cast<uint8_t>(count));
        } else {
            Record(RecordType::ObjectNullMultiple);
            I32(count);
        }
    }

    void Record(RecordType type) { out_.push_back(static_cast<uint8_t>(type)); }
    void U8(uint8_t b) { out_.push_back(b); }
    void I32(int32_t v) { Raw(static_cast<uint32_t>(v), 4); }
    // Writes the lowest byte first whatever the host's byte order; size may be at most 8.
    void Raw(uint64_t bits, int size) {
        uint8_t bytes[8];
        for (int i = 0; i < size; ++i)
            bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
        out_.insert(out_.end(), bytes, bytes + size);
    }
    // LengthPrefixedString: the UTF-8 byte count as a 7-bit varint, then the bytes.
    void Text(std::string_view s) {
        auto n = static_cast<uint32_t>(s.size());
        // A length of 300 gives AC 02: the low seven bits, 2C, with the high bit set to say more
        // follows, then 300 >> 7 = 2.
        while (n >= 0x80) {
            out_.push_back(static_cast<uint8_t>(n | 0x80));
            n >>= 7;
        }
        out_.push_back(static_cast<uint8_t>(n));
        out_.insert(out_.end(), s.begin(), s.end());
    }

    // Held by reference, like the library name, so both must outlive the writer.
    const Document& doc_;
    std::string_view library_;
    std::vector<uint8_t> out_;
    std::vector<int32_t> ids_;       // 0 until first looked up
    std::vector<int32_t> metadata_;  // per class: id of the object that carried the full record
    std::vector<uint32_t> queue_;
    int32_t counter_ = 1;
    uint32_t last_ = kNone;
    int32_t libraryId_ = 0;
};

}  // namespace

// Each call uses a fresh writer, because Run moves its buffer out and ids must start again at 1.
std::vector<uint8_t> Write(const Document& doc, std::string_view libraryName) {
    return StreamWriter(doc, libraryName).Run();
}

}  // namespace platform::nrbf
