/*
 * Turns an object graph into an MS-NRBF byte stream whose layout follows the choices in a Variant,
 * such as id numbering, member order, null runs and record placement. WriteVariant makes one
 * VariantStream and runs it once: header and library, then the root, then a queue of objects that
 * were so far only referred to. Writing a queued object can add more to the queue, so the walk
 * goes on until it is used up. Ids handed out at first mention are kept per object, which turns
 * later mentions into references.
 */
#include "tests/nrbf/VariantWriter.h"

#include <algorithm>
#include <numeric>

namespace nrbftest {

namespace {

using namespace platform::nrbf;

// Only the start of the name is compared, so lists of any element type match. A list is written as
// a system class, without a library id.
bool IsList(const ClassInfo& c) {
    return c.Name.starts_with("System.Collections.Generic.List`1");
}

// Good for one Run, which moves the output away. The document and variant are held by reference
// and must outlive it.
class VariantStream {
public:
    VariantStream(const Document& doc, const Variant& v)
        : d_(doc),
          v_(v),
          ids_(doc.Objects.size(), 0),
          assigned_(doc.Objects.size(), false),
          meta_(doc.Classes.size(), 0),
          hasMeta_(doc.Classes.size(), false),
          next_(v.FirstId) {}

    std::vector<uint8_t> Run() {
        // The root takes its id before the library does: with FirstId 1 and IdStep 1 they get 1
        // and 2.
        int32_t rootId = Assign(d_.Root);
        library_ = NextId();
        U8(0x00).I32(rootId).I32(v_.HeaderId).I32(1).I32(0);
        Library(library_);
        std::vector<uint8_t> root;
        // Swapping in an empty buffer sets the header aside while the root is written. The second
        // swap brings the header back and leaves the root's bytes in root, to be appended after
        // the queued records.
        if (v_.RootLast) std::swap(out_, root);
        WriteClass(d_.Root, rootId, library_);
        if (v_.RootLast) std::swap(out_, root);
        for (size_t i = 0; i < queue_.size(); ++i) {
            // Copied, and looped over by index, because writing the object may push to queue_ and
            // move its storage.
            Queued q = queue_[i];
            if (d_.Objects[q.Object].Kind == ObjectKind::Array)
                WriteArray(q);
            else
                WriteClass(q.Object, q.Id, library_);
        }
        out_.insert(out_.end(), root.begin(), root.end());
        U8(0x0b);
        if (v_.TrailingBytes) U8(0x00).U8(0x0b).U8(0xff);
        return std::move(out_);
    }

private:
    struct Queued {
        uint32_t Object;
        int32_t Id;
        // The owning list's _size, which tells WriteArray where the used slots end. It is 0 for
        // objects queued by Slot.
        int32_t ListSize;
    };

    int32_t NextId() {
        int32_t id = next_;
        next_ += v_.IdStep;
        return id;
    }
    int32_t Assign(uint32_t object) {
        ids_[object] = NextId();
        assigned_[object] = true;
        return ids_[object];
    }

    bool IsEnum(const ClassInfo& c) const {
        return c.MemberCount == 1 && d_.Members[c.FirstMember].Name == "value__";
    }

    // Gives indices, so that names, types, type details and values all follow one order. Three
    // members reversed give 2, 1, 0.
    std::vector<uint32_t> Order(const ClassInfo& c) const {
        std::vector<uint32_t> order(c.MemberCount);
        std::iota(order.begin(), order.end(), 0u);
        if (v_.ReversedMembers) std::reverse(order.begin(), order.end());
        return order;
    }

    bool Extra(const ClassInfo& c) const { return v_.ExtraMember && !IsList(c) && !IsEnum(c); }

    void WriteClass(uint32_t index, int32_t id, int32_t library) {
        const Object& o = d_.Objects[index];
        const ClassInfo& c = d_.Classes[o.Class];
        std::span<const Member> members = d_.MembersOf(c);
        std::vector<uint32_t> order = Order(c);
        bool extra = Extra(c);
        // The first record of a class carries its full description, and its id is kept in meta_.
        // Later ones name that id and go straight to the values.
        if (hasMeta_[o.Class] && !v_.FullMetadataEveryTime) {
            U8(0x01).I32(id).I32(meta_[o.Class]);
        } else {
            if (!hasMeta_[o.Class]) {
                hasMeta_[o.Class] = true;
                meta_[o.Class] = id;
            }
            bool system = IsList(c);
            U8(system ? 0x04 : 0x05)
                .I32(id)
                .Text(c.Name)
                .I32(static_cast<int32_t>(order.size() + (extra ? 1 : 0)));
            for (uint32_t i : order)
                Text(members[i].Name);
            // The added member comes last in every run and in the values, even with reversed
            // members, so its name, type and value stay matched.
            if (extra) Text("Extra");
            for (uint32_t i : order)
                U8(static_cast<uint8_t>(members[i].Type));
            if (extra) U8(0);
            for (uint32_t i : order) {
                const Member& m = members[i];
                if (m.Type == BinaryType::Primitive || m.Type == BinaryType::PrimitiveArray)
                    U8(static_cast<uint8_t>(m.Primitive));
                if (m.Type == BinaryType::SystemClass || m.Type == BinaryType::Class) Text(m.TypeName);
                if (m.Type == BinaryType::Class) I32(library);
            }
            if (extra) U8(static_cast<uint8_t>(PrimitiveType::Int32));
            if (!system) I32(library);
        }
        std::span<const Value> values = d_.ValuesOf(o);
        // The size is looked up before any value is written, since _items needs it and may come
        // before _size in the order.
        int32_t listSize = 0;
        if (IsList(c))
            for (uint32_t i = 0; i < members.size(); ++i)
                if (members[i].Name == "_size") listSize = values[i].AsInt32();
        for (uint32_t i : order) {
            const Member& m = members[i];
            const Value& val = values[i];
            if (m.Type == BinaryType::Primitive) {
                // A negative Version keeps the document's own value.
                if (IsList(c) && m.Name == "_version" && v_.Version >= 0)
                    I32(v_.Version);
                else if (m.Primitive == PrimitiveType::Boolean && val.AsBoolean() && v_.BooleanTwo)
                    U8(0x02);
                else
                    Raw(val.Bits, PrimitiveSize(m.Primitive));
            } else if (IsList(c) && m.Name == "_items") {
                Items(val.Object, listSize);
            } else {
                Slot(val);
            }
        }
        if (extra) I32(7);
    }

    void Items(uint32_t array, int32_t size) {
        // Lists may share one array in the graph. With ArrayPerList each gets its own copy under a
        // new id, while ids_ keeps the first; otherwise the array is queued once and later lists
        // refer to it.
        if (v_.ArrayPerList || !assigned_[array]) {
            int32_t id = NextId();
            if (!assigned_[array]) {
                assigned_[array] = true;
                ids_[array] = id;
            }
            queue_.push_back({array, id, size});
            U8(0x09).I32(id);
        } else {
            U8(0x09).I32(ids_[array]);
        }
    }

    void Slot(const Value& val) {
        if (val.IsNull()) {
            U8(0x0a);
            return;
        }
        const Object& o = d_.Objects[val.Object];
        // This has to come before the kinds below, or a string met twice would be written twice
        // under different ids.
        if (assigned_[val.Object]) {
            U8(0x09).I32(ids_[val.Object]);
            return;
        }
        if (o.Kind == ObjectKind::String) {
            U8(0x06).I32(Assign(val.Object)).Text(o.Text);
            return;
        }
        if (o.Kind == ObjectKind::Class && IsEnum(d_.Classes[o.Class])) {
            // The id is not kept in ids_, so an enumeration met again is written again under a new
            // id. The id may be negative, and meta_ then holds it as such for later records.
            int32_t id = NextId();
            WriteClass(val.Object, v_.PositiveEnumIds ? id : -id, library_);
            return;
        }
        if (o.Kind == ObjectKind::Class && !IsList(d_.Classes[o.Class]) && v_.InlineRecords) {
            // The id is set before the body is written, so a member pointing back to this object
            // becomes a reference and does not recurse without end.
            int32_t id = Assign(val.Object);
            int32_t library = library_;
            if (v_.LibraryBeforeInline) {
                // Each inline record gets its own library id, declared just before it. It is used
                // only if the full class description is written.
                library = NextId();
                Library(library);
            }
            WriteClass(val.Object, id, library);
            return;
        }
        int32_t id = Assign(val.Object);
        queue_.push_back({val.Object, id, 0});
        U8(0x09).I32(id);
    }

    void WriteArray(const Queued& q) {
        const Object& o = d_.Objects[q.Object];
        // A list of 3 items in an array of 4 slots is declared with 3 here and 4 otherwise. The
        // loop below stops at this length.
        int32_t length = v_.ExactCapacity ? q.ListSize : o.Length;
        if (o.ElementType == BinaryType::String) {
            U8(0x11).I32(q.Id).I32(length);
        } else {
            U8(0x07).I32(q.Id).U8(0).I32(1).I32(length).U8(static_cast<uint8_t>(o.ElementType));
            if (o.ElementType == BinaryType::Class) Text(o.Text).I32(library_);
        }
        std::span<const ArrayEntry> entries = d_.EntriesOf(o);
        size_t e = 0;
        int32_t nulls = 0;
        for (int32_t slot = 0; slot < length; ++slot) {
            const Value* item = nullptr;
            // Entries list only the filled slots and must be in rising slot order. With slots 0
            // and 3 filled out of 5, this writes an item, two nulls, an item and one null.
            if (e < entries.size() && entries[e].Slot == slot) item = &entries[e++].Item;
            // Spare items fill only empty slots past the list's size, which a reader must not take
            // as part of the list.
            bool spare = !item && v_.SpareItems && slot >= q.ListSize;
            if (spare && o.ElementType == BinaryType::String) {
                // Pending nulls go out before anything else is written, or the items after them
                // would land in earlier slots.
                Nulls(nulls);
                nulls = 0;
                U8(0x06).I32(NextId()).Text("spare");
            } else if (spare && q.ListSize > 0) {
                Nulls(nulls);
                nulls = 0;
                // Points again at the first item's object. An empty list has no such item, so its
                // slots stay null.
                U8(0x09).I32(ids_[entries[0].Item.Object]);
            } else if (!item) {
                ++nulls;
            } else {
                Nulls(nulls);
                nulls = 0;
                Slot(*item);
            }
        }
        // Without this the empty slots at the end would be missing and the array would fall short
        // of its declared length.
        Nulls(nulls);
    }

    void Nulls(int32_t n) {
        // Callers flush before every item, often with nothing pending, so 0 must write nothing.
        if (n == 0) return;
        switch (v_.Nulls) {
            case Variant::NullRuns::OneEach:
                for (int32_t i = 0; i < n; ++i)
                    U8(0x0a);
                break;
            case Variant::NullRuns::AlwaysMultiple:
                U8(0x0e).I32(n);
                break;
            case Variant::NullRuns::Serializer:
                if (n == 1)
                    U8(0x0a);
                else if (n < 256)
                    U8(0x0d).U8(static_cast<uint8_t>(n));
                else
                    U8(0x0e).I32(n);
                break;
        }
    }

    void Library(int32_t id) { U8(0x0c).I32(id).Text(v_.Library); }

    VariantStream& U8(uint8_t b) {
        out_.push_back(b);
        return *this;
    }
    VariantStream& I32(int32_t v) { return Raw(static_cast<uint32_t>(v), 4); }
    // Writes the low size bytes, lowest first, so it serves any primitive from its stored bits.
    VariantStream& Raw(uint64_t bits, int size) {
        for (int i = 0; i < size; ++i)
            out_.push_back(static_cast<uint8_t>(bits >> (8 * i)));
        return *this;
    }
    VariantStream& Text(std::string_view s) {
        auto n = static_cast<uint32_t>(s.size());
        while (n >= 0x80) {
            out_.push_back(static_cast<uint8_t>(n | 0x80));
            n >>= 7;
        }
        out_.push_back(static_cast<uint8_t>(n));
        out_.insert(out_.end(), s.begin(), s.end());
        return *this;
    }

    const Document& d_;
    const Variant& v_;
    std::vector<uint8_t> out_;
    // An entry means something only where assigned_ is true. The flag is separate because the
    // variant picks the numbering and 0 could be a real id.
    std::vector<int32_t> ids_;
    std::vector<bool> assigned_;
    std::vector<int32_t> meta_;
    std::vector<bool> hasMeta_;
    std::vector<Queued> queue_;
    int32_t next_;
    int32_t library_ = 0;
};

}  // namespace

std::vector<uint8_t> WriteVariant(const platform::nrbf::Document& doc, const Variant& variant) {
    return VariantStream(doc, variant).Run();
}

}  // namespace nrbftest
