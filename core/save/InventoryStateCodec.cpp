/*
 * Writes an inventory record as a .NET binary serialization stream in one pass, and reads back
 * exactly such streams. Write allocates a buffer by an upper bound, then emits the root class, the
 * five lists, their arrays and last the entries, drawing object ids from one counter whose steps
 * shape the bytes. ReadExact walks a stream in the same order, passing over ids and class
 * descriptions, then writes the result again and accepts it only if the bytes are equal. Writer,
 * walker and size bound share one layout and have to change together.
 */
#include "core/save/InventoryStateCodec.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "platform/nrbf/Bytes.h"
#include "platform/nrbf/Lists.h"

namespace {

namespace nrbf = platform::nrbf;
using nrbf::BinaryType;
using nrbf::ByteCursor;
using nrbf::ByteWriter;
using nrbf::PrimitiveType;
using nrbf::RecordType;

// This order is the layout of the root object: RootClass lists the types, and Write and
// Walker::Inventory handle the values, in the same sequence. It holds two record lists, the money,
// three name lists, the hearts, the weapon, eight flags and six zone counts, 22 in all.
constexpr std::array<std::string_view, 22> kInventoryMembers = {"ConsumableItemCounts",
                                                                "AmmoItemCounts",
                                                                "MoneyBalance",
                                                                "NewQuestItems",
                                                                "CompletedQuestItems",
                                                                "EnabledVents",
                                                                "NumberOfHearts",
                                                                "SelectedWeapon",
                                                                "DuveruMindControlPowerUnlocked",
                                                                "DuveruPushPullPowerUnlocked",
                                                                "WearingBackpack",
                                                                "UnlockedSword",
                                                                "UnlockedDuveru",
                                                                "UnlockedSlingshot",
                                                                "UnlockedScepter",
                                                                "BasementUnlocked",
                                                                "Zone1KidsSaved",
                                                                "Zone2KidsSaved",
                                                                "Zone3KidsSaved",
                                                                "Zone4KidsSaved",
                                                                "Zone5KidsSaved",
                                                                "Zone6KidsSaved"};
constexpr std::array<std::string_view, 3> kItemMembers = {"Type", "KeyColor", "Count"};
constexpr std::array<std::string_view, 2> kAmmoMembers = {"Type", "Count"};
// The private fields of the .NET List: its array, the number of slots in use and its mutation
// count.
constexpr std::array<std::string_view, 3> kListMembers = {"_items", "_size", "_version"};
constexpr std::array<std::string_view, 1> kEnumMembers = {"value__"};
constexpr int kFlags = 8;
constexpr int kZones = static_cast<int>(kZoneKidsSaved.size());
constexpr int kNameLists = 3;  // NewQuestItems, CompletedQuestItems, EnabledVents
// The fewest bytes an entry takes: an item's slot (5), its record after the first (9) with two
// enumerations after the first (13 each) and its count (4); an ammunition entry likewise with one
// enumeration; a name's record with an empty text (6).
constexpr uint64_t kLeastItemBytes = 44;
// 5 + 9 + 13 + 4, one enumeration less than an item's 5 + 9 + 26 + 4. These are lower limits,
// since the first entry of a kind also carries its class description; Lists relies on them to
// refuse sizes the stream cannot hold.
constexpr uint64_t kLeastAmmoBytes = 31;
constexpr uint64_t kLeastNameBytes = 6;

// Both overloads keep the order of kInventoryMembers. Write and Arrays pair position i here with
// list i of the stream, so a reordering in one place would swap the contents of two lists.
std::array<const std::vector<std::string>*, kNameLists> NameLists(const InventoryState& s) {
    return {&s.NewQuestItems, &s.CompletedQuestItems, &s.EnabledVents};
}

std::array<std::vector<std::string>*, kNameLists> NameLists(InventoryState& s) {
    return {&s.NewQuestItems, &s.CompletedQuestItems, &s.EnabledVents};
}

// The order is again that of kInventoryMembers; the writer reads the flags through this overload
// and the walker fills them through the one below.
std::array<bool, kFlags> Flags(const InventoryState& s) {
    return {s.DuveruMindControlPowerUnlocked,
            s.DuveruPushPullPowerUnlocked,
            s.WearingBackpack,
            s.UnlockedSword,
            s.UnlockedDuveru,
            s.UnlockedSlingshot,
            s.UnlockedScepter,
            s.BasementUnlocked};
}

std::array<bool*, kFlags> Flags(InventoryState& s) {
    return {&s.DuveruMindControlPowerUnlocked,
            &s.DuveruPushPullPowerUnlocked,
            &s.WearingBackpack,
            &s.UnlockedSword,
            &s.UnlockedDuveru,
            &s.UnlockedSlingshot,
            &s.UnlockedScepter,
            &s.BasementUnlocked};
}

// More than the stream can take: the class records (whose list type names carry the library name)
// and a generous allowance per entry and name.
size_t SizeBound(const InventoryState& s, std::string_view library) {
    // ByteWriter is given only a pointer, with no capacity, so this figure has to stay above what
    // Write emits. A member added to the stream needs its share here too.
    size_t n = 4096 + 8 * library.size() + ByteWriter::TextBound(s.SelectedWeapon.size());
    // An entry after the first takes 44 bytes as an item or 31 as ammunition, its slot in the
    // array included, so 64 leaves room to spare. The class descriptions carried by first entries
    // come out of the fixed 4096.
    n += 64 * (s.ConsumableItemCounts.size() + s.AmmoItemCounts.size());
    for (const std::vector<std::string>* list : NameLists(s))
        for (const std::string& name : *list)
            n += 16 + ByteWriter::TextBound(name.size());
    return n;
}

template <class E>
bool Known(E value) {
    // E{} serves to choose the EnumEntries overload for the type. The search goes by value, so
    // gaps in the numbering are handled too.
    const auto& entries = EnumEntries(E{});
    return std::any_of(entries.begin(), entries.end(), [&](const auto& e) { return e.Value == value; });
}

void RootClass(ByteWriter& w, int32_t id, int32_t library, std::string_view itemList,
               std::string_view ammoList) {
    w.Record(RecordType::ClassWithMembersAndTypes);
    w.I32(id);
    w.Text("InventoryState");
    w.Names(kInventoryMembers);
    // The format puts the type tags of all members first and only then the details, in the same
    // member order, for those types that need them. The two halves below must therefore agree.
    w.Type(BinaryType::SystemClass);
    w.Type(BinaryType::SystemClass);
    w.Type(BinaryType::Primitive);
    for (int i = 0; i < kNameLists; ++i)
        w.Type(BinaryType::SystemClass);
    w.Type(BinaryType::Primitive);
    // A string type has no details, so SelectedWeapon has a tag here and no counterpart in the
    // second half.
    w.Type(BinaryType::String);
    for (int i = 0; i < kFlags + kZones; ++i)
        w.Type(BinaryType::Primitive);
    w.Text(itemList);
    w.Text(ammoList);
    w.Primitive(PrimitiveType::Single);
    for (int i = 0; i < kNameLists; ++i)
        w.Text(nrbf::kStringListType);
    w.Primitive(PrimitiveType::Int32);
    for (int i = 0; i < kFlags; ++i)
        w.Primitive(PrimitiveType::Boolean);
    for (int i = 0; i < kZones; ++i)
        w.Primitive(PrimitiveType::Int32);
    w.I32(library);
}

// The list itself is a system class and ends without a library id. The id written after arrayType
// belongs to the description of the element array, whose type comes from the game's library.
void RecordListClass(ByteWriter& w, int32_t id, int32_t library, std::string_view listType,
                     std::string_view arrayType) {
    w.Record(RecordType::SystemClassWithMembersAndTypes);
    w.I32(id);
    w.Text(listType);
    w.Names(kListMembers);
    w.Type(BinaryType::Class);
    w.Type(BinaryType::Primitive);
    w.Type(BinaryType::Primitive);
    w.Text(arrayType);
    w.I32(library);
    w.Primitive(PrimitiveType::Int32);
    w.Primitive(PrimitiveType::Int32);
}

void StringListClass(ByteWriter& w, int32_t id) {
    w.Record(RecordType::SystemClassWithMembersAndTypes);
    w.I32(id);
    w.Text(nrbf::kStringListType);
    w.Names(kListMembers);
    // An array of strings needs no details, so just the two integer fields are described further
    // down.
    w.Type(BinaryType::StringArray);
    w.Type(BinaryType::Primitive);
    w.Type(BinaryType::Primitive);
    w.Primitive(PrimitiveType::Int32);
    w.Primitive(PrimitiveType::Int32);
}

// The library id appears three times: after each of the two enumeration names, as part of that
// member's type, and at the end for the class itself.
void ItemClass(ByteWriter& w, int32_t id, int32_t library) {
    w.Record(RecordType::ClassWithMembersAndTypes);
    w.I32(id);
    w.Text("ConsumableItemCount");
    w.Names(kItemMembers);
    w.Type(BinaryType::Class);
    w.Type(BinaryType::Class);
    w.Type(BinaryType::Primitive);
    w.Text("ConsumableItemType");
    w.I32(library);
    w.Text("KeyColor");
    w.I32(library);
    w.Primitive(PrimitiveType::Int32);
    w.I32(library);
}

void AmmoClass(ByteWriter& w, int32_t id, int32_t library) {
    w.Record(RecordType::ClassWithMembersAndTypes);
    w.I32(id);
    w.Text("AmmoItemCount");
    w.Names(kAmmoMembers);
    w.Type(BinaryType::Class);
    w.Type(BinaryType::Primitive);
    w.Text("RangedAmmoType");
    w.I32(library);
    w.Primitive(PrimitiveType::Int32);
    w.I32(library);
}

// An enumeration boxed in place: a new object with a negative id each time, its class record in
// full the first time.
class Enums {
public:
    // The counter is held by reference because it is the one Write uses; a copy would give later
    // objects ids already taken.
    Enums(ByteWriter& w, int32_t& counter, int32_t library) : w_(w), counter_(counter), library_(library) {}

    // The caller keeps one `first` per enumeration class. Zero means the class is not yet
    // described; afterwards it holds the id of the first value, which later records name instead
    // of repeating the description. With the counter at 13 the value gets id -13 and the counter
    // moves to 14. Since the counter starts at 1, no id is 0 and the marker stays unambiguous.
    void Write(std::string_view enumClass, int32_t& first, int32_t value) {
        const int32_t id = -counter_++;
        if (first == 0) {
            first = id;
            w_.Record(RecordType::ClassWithMembersAndTypes);
            w_.I32(id);
            w_.Text(enumClass);
            w_.Names(kEnumMembers);
            w_.Type(BinaryType::Primitive);
            w_.Primitive(PrimitiveType::Int32);
            w_.I32(library_);
        } else {
            w_.ClassWithId(id, first);
        }
        w_.I32(value);
    }

private:
    ByteWriter& w_;
    int32_t& counter_;
    int32_t library_;
};

// Walks a stream in the writer's shape, filling the record; false at the first byte that does not
// fit. Skipped parts (ids, class records, null runs) are checked afterwards by writing the record
// again and comparing.
class Walker {
public:
    explicit Walker(std::span<const uint8_t> bytes) : c_(bytes.data(), bytes.size()) {}

    // Reads the root's values in member order, then the lists, arrays and entries that the root
    // only refers to. On false the record may be partly filled, so the caller has to discard it.
    bool Inventory(InventoryState& s, std::string_view& library) {
        std::string_view text;
        if (!c_.StreamStart(library)) return false;
        if (!c_.Is(RecordType::ClassWithMembersAndTypes) || !c_.SkipClass(false)) return false;
        if (!c_.Reference() || !c_.Reference() || !c_.F32(s.MoneyBalance)) return false;
        for (int i = 0; i < kNameLists; ++i)
            if (!c_.Reference()) return false;
        if (!c_.I32(s.NumberOfHearts) || !c_.ObjectString(text)) return false;
        s.SelectedWeapon = text;
        for (bool* flag : Flags(s)) {
            // A non-zero byte sets the flag, whatever its value. Write emits only 0 or 1, so a
            // stream holding 2 passes here and fails the comparison in ReadExact.
            uint8_t b;
            if (!c_.U8(b)) return false;
            *flag = b != 0;
        }
        for (auto zone : kZoneKidsSaved)
            if (!c_.I32(s.*zone)) return false;

        // Position 0 is the item list, 1 the ammunition list and 2 to 4 the lists of names. Lists
        // fills the sizes that Arrays then needs.
        std::array<int32_t, 2 + kNameLists> sizes{};
        if (!Lists(sizes)) return false;
        if (!Arrays(s, sizes)) return false;
        if (!Items(s) || !Ammo(s)) return false;
        // The end record must also close the input, so a stream with bytes after it is refused.
        return c_.Is(RecordType::MessageEnd) && c_.Left() == 0;
    }

private:
    bool Lists(std::array<int32_t, 2 + kNameLists>& sizes) {
        uint64_t least = 0;  // bytes the entries take at least
        for (size_t i = 0; i < sizes.size(); ++i) {
            // Lists 0 to 2 each bring a class description: items, ammunition and the first list of
            // names. Lists 3 and 4 reuse the description of list 2, and the 8 bytes skipped there
            // are their own id and the id of that list.
            bool header = i < 3 ? c_.Is(RecordType::SystemClassWithMembersAndTypes) && c_.SkipClass(true)
                                : c_.Is(RecordType::ClassWithId) && c_.Skip(8);
            // After the class header come the three list fields: the reference to the array, the
            // size, and the 4 bytes of _version, which are passed over.
            if (!header || !c_.Reference() || !c_.I32(sizes[i]) || !c_.Skip(4)) return false;
            // This has to come before the cast to unsigned below, which would turn -1 into an
            // enormous count.
            if (sizes[i] < 0) return false;
            uint64_t each = i == 0 ? kLeastItemBytes : i == 1 ? kLeastAmmoBytes : kLeastNameBytes;
            // Five 31-bit sizes times at most 44 stay far inside 64 bits, so the sum cannot wrap.
            // A stream that claims 1,000 items and 10 names needs 1,000 * 44 + 10 * 6 = 44,060
            // bytes still ahead.
            least += static_cast<uint64_t>(sizes[i]) * each;
        }
        // No more entries than that can follow, so nothing is reserved for more than the file holds.
        return least <= c_.Left();
    }

    // Reads the array behind a record list. The 9 bytes skipped are the id (4), the kind of array
    // (1) and the rank (4); after the length come the element's type tag (1), its class name and
    // the library id (4).
    bool RecordArray(int32_t size) {
        int32_t length;
        std::string_view element;
        if (!c_.Is(RecordType::BinaryArray) || !c_.Skip(9) || !c_.I32(length) || !c_.Skip(1) ||
            !c_.Text(element) || !c_.Skip(4))
            return false;
        // The length is the list's capacity and may exceed its size: a length of 8 with 5 entries
        // means 5 references and then 3 nulls. A shorter length could not hold the entries.
        if (length < size) return false;
        for (int32_t k = 0; k < size; ++k)
            if (!c_.Reference()) return false;
        return c_.Nulls(length - size);
    }

    bool Arrays(InventoryState& s, const std::array<int32_t, 2 + kNameLists>& sizes) {
        // Creates the entries with default values, to be filled by Items and Ammo once the arrays
        // are past. Lists must have succeeded first, because its check is what bounds these sizes.
        s.ConsumableItemCounts.resize(static_cast<size_t>(sizes[0]));
        s.AmmoItemCounts.resize(static_cast<size_t>(sizes[1]));
        if (!RecordArray(sizes[0]) || !RecordArray(sizes[1])) return false;
        auto lists = NameLists(s);
        bool emptyNamesRead = false;  // lists never added to share one array of names
        for (int i = 0; i < kNameLists; ++i) {
            const int32_t size = sizes[2 + i];
            if (size == 0) {
                // The empty array is in the stream once, where the first empty list stands, so a
                // further empty list consumes nothing. Sizes 0, 2, 0 thus read two arrays, not
                // three.
                if (emptyNamesRead) continue;
                emptyNamesRead = true;
            }
            int32_t length;
            if (!c_.Is(RecordType::ArraySingleString) || !c_.Skip(4) || !c_.I32(length)) return false;
            if (length < size) return false;
            std::vector<std::string>& names = *lists[i];
            names.reserve(static_cast<size_t>(size));
            std::string_view text;
            for (int32_t k = 0; k < size; ++k) {
                if (!c_.ObjectString(text)) return false;
                names.emplace_back(text);
            }
            if (!c_.Nulls(length - size)) return false;
        }
        return true;
    }

    bool Items(InventoryState& s) {
        // One flag for each class, since each is described in full at its first appearance only:
        // the item, its type and its colour.
        bool seen = false, typeSeen = false, colourSeen = false;
        for (ConsumableItemCount& item : s.ConsumableItemCounts)
            if (!c_.ClassHeader(seen) || !Enum(item.Type, typeSeen) || !Enum(item.KeyColor, colourSeen) ||
                !c_.I32(item.Count))
                return false;
        return true;
    }

    bool Ammo(InventoryState& s) {
        bool seen = false, typeSeen = false;
        for (AmmoItemCount& ammo : s.AmmoItemCounts)
            if (!c_.ClassHeader(seen) || !Enum(ammo.Type, typeSeen) || !c_.I32(ammo.Count)) return false;
        return true;
    }

    // Values the game has no name for are left to the generic reader, which words the refusal.
    template <class E>
    bool Enum(E& value, bool& seen) {
        int32_t v;
        if (!c_.ClassHeader(seen) || !c_.I32(v)) return false;
        value = static_cast<E>(v);
        return Known(value);
    }

    ByteCursor c_;
};

}  // namespace

std::vector<uint8_t> InventoryStateCodec::Write(const InventoryState& s, std::string_view library) {
    // The buffer starts at the upper bound and is cut to the bytes written at the end.
    std::vector<uint8_t> out(SizeBound(s, library));
    ByteWriter w(out.data());
    const std::string itemList = nrbf::ListTypeName("ConsumableItemCount", library);
    const std::string ammoList = nrbf::ListTypeName("AmmoItemCount", library);
    const auto names = NameLists(s);

    // Ids as the serializer gives them out: one counter, stepped at every look-up of a referenceable
    // thing except a repeat of the look-up just before; a new thing takes the value before the step.
    // Enumerations take minus the counter and step it.
    int32_t counter = 1;
    const int32_t root = counter++;
    const int32_t library_ = counter++;
    w.StreamStart(root, library_, library);

    RootClass(w, root, library_, itemList, ammoList);
    // Root and library always take ids 1 and 2, so the five lists are 3 to 7 and the weapon's text
    // is 8. The list records below rebuild their ids from firstList, which works because the
    // references here are handed out without a gap.
    const int32_t firstList = counter;
    w.Reference(counter++);
    w.Reference(counter++);
    w.F32(s.MoneyBalance);
    for (int i = 0; i < kNameLists; ++i)
        w.Reference(counter++);
    w.I32(s.NumberOfHearts);
    w.ObjectString(counter++, s.SelectedWeapon);
    for (bool flag : Flags(s))
        w.U8(flag ? 1 : 0);
    for (auto zone : kZoneKidsSaved)
        w.I32(s.*zone);

    // The lists, each naming its item array. A list of records has an array of its own (an empty
    // one of its item type when it holds nothing); the lists of names never added to share one
    // empty array, written at its first look-up only.
    const int32_t itemArray = counter;
    RecordListClass(w, firstList, library_, itemList, "ConsumableItemCount[]");
    w.Reference(counter++);
    w.I32(static_cast<int32_t>(s.ConsumableItemCounts.size()));
    // The runtime's _version counts mutations: one Add per entry.
    w.I32(static_cast<int32_t>(s.ConsumableItemCounts.size()));
    // The id is noted before the step, as for the items, because the array itself is written only
    // after all five lists: 9 for the items, 10 for the ammunition.
    const int32_t ammoArray = counter;
    RecordListClass(w, firstList + 1, library_, ammoList, "AmmoItemCount[]");
    w.Reference(counter++);
    w.I32(static_cast<int32_t>(s.AmmoItemCounts.size()));
    w.I32(static_cast<int32_t>(s.AmmoItemCounts.size()));

    bool lastWasEmpty = false;
    int32_t emptyNames = 0;
    std::array<int32_t, kNameLists> arrays{};  // ids of the arrays of names to write, 0 for none
    for (int i = 0; i < kNameLists; ++i) {
        const int32_t id = firstList + 2 + i;
        if (i == 0)
            StringListClass(w, id);
        else
            w.ClassWithId(id, firstList + 2);
        const size_t count = names[i]->size();
        int32_t array;
        // The list just before was empty too, so this repeats its look-up and the counter stays
        // put. With three empty lists all of them name array 11 and the next id is 12.
        if (count == 0 && lastWasEmpty) {
            array = emptyNames;
        } else {
            const int32_t step = counter++;
            // An empty list that follows a filled one reuses the earlier empty array but has still
            // stepped the counter. With sizes 0, 2, 0 the arrays are 11, 12 and 11 while 13 goes
            // unused and the next id is 14; without that step every later id would differ from the
            // serializer's.
            if (count == 0 && emptyNames != 0) {
                array = emptyNames;
            } else {
                array = arrays[i] = step;
                if (count == 0) emptyNames = step;
            }
        }
        lastWasEmpty = count == 0;
        w.Reference(array);
        w.I32(static_cast<int32_t>(count));
        w.I32(static_cast<int32_t>(count));
    }

    // The item arrays in the order their lists named them: entries by reference, names inline.
    auto recordArray = [&](int32_t id, std::string_view element, size_t count) {
        // The array is written at the capacity the list would have, not at its count; the slots
        // left over are closed by the null run below.
        const int32_t length = nrbf::ListCapacity(count);
        w.Record(RecordType::BinaryArray);
        w.I32(id);
        w.U8(nrbf::kBinaryArraySingle);
        w.I32(1);
        w.I32(length);
        w.Type(BinaryType::Class);
        w.Text(element);
        w.I32(library_);
        // The entries get consecutive ids from here, which lets the loops at the end compute an
        // entry's id as first + k. For an empty list this is merely the next free id, and no entry
        // uses it.
        const int32_t first = counter;
        for (size_t k = 0; k < count; ++k)
            w.Reference(counter++);
        w.NullRun(length - static_cast<int32_t>(count));
        return first;
    };
    // Both calls step the shared counter, so the item array has to come before the ammunition
    // array, and both before the names.
    const int32_t firstItem = recordArray(itemArray, "ConsumableItemCount", s.ConsumableItemCounts.size());
    const int32_t firstAmmo = recordArray(ammoArray, "AmmoItemCount", s.AmmoItemCounts.size());
    for (int i = 0; i < kNameLists; ++i) {
        // Zero marks a list that shares an empty array written for an earlier list; writing it
        // again would define the same id twice.
        if (arrays[i] == 0) continue;
        const size_t count = names[i]->size();
        const int32_t length = nrbf::ListCapacity(count);
        w.Record(RecordType::ArraySingleString);
        w.I32(arrays[i]);
        w.I32(length);
        for (const std::string& name : *names[i]) {
            w.ObjectString(counter++, name);
        }
        w.NullRun(length - static_cast<int32_t>(count));
    }

    // The entries, each with its enumerations in place.
    Enums enums(w, counter, library_);
    // Zero until the first value of each class is written, then that value's negative id. With one
    // item, no ammunition and no names, the item is 12, its type -13 and its colour -14.
    int32_t typeClass = 0, colourClass = 0, ammoTypeClass = 0;
    for (size_t k = 0; k < s.ConsumableItemCounts.size(); ++k) {
        const ConsumableItemCount& item = s.ConsumableItemCounts[k];
        const auto id = static_cast<int32_t>(firstItem + k);
        // The first item carries the class description and the others point to it by firstItem, so
        // entry 0 has to be written before the rest.
        if (k == 0)
            ItemClass(w, id, library_);
        else
            w.ClassWithId(id, firstItem);
        // Type, colour and count follow the order of kItemMembers, and the walker's Items reads
        // them the same way.
        enums.Write("ConsumableItemType", typeClass, static_cast<int32_t>(item.Type));
        enums.Write("KeyColor", colourClass, static_cast<int32_t>(item.KeyColor));
        w.I32(item.Count);
    }
    for (size_t k = 0; k < s.AmmoItemCounts.size(); ++k) {
        const AmmoItemCount& ammo = s.AmmoItemCounts[k];
        const auto id = static_cast<int32_t>(firstAmmo + k);
        if (k == 0)
            AmmoClass(w, id, library_);
        else
            w.ClassWithId(id, firstAmmo);
        enums.Write("RangedAmmoType", ammoTypeClass, static_cast<int32_t>(ammo.Type));
        w.I32(ammo.Count);
    }
    w.Record(RecordType::MessageEnd);
    out.resize(static_cast<size_t>(w.At() - out.data()));
    return out;
}

// Accepts only what Write itself would produce, byte for byte. An empty result therefore does not
// prove damage: a stream laid out differently, or holding an enumeration value without a name,
// gives the same answer.
std::optional<InventoryState> InventoryStateCodec::ReadExact(std::span<const uint8_t> bytes) {
    InventoryState s;
    std::string_view library;
    if (!Walker(bytes).Inventory(s, library)) return std::nullopt;
    // Writing with the library name found in the stream keeps that name from causing a mismatch.
    // The comparison then covers what the walk passed over, such as ids, class descriptions and
    // _version.
    std::vector<uint8_t> again = Write(s, library);
    // The sizes are compared first, so memcmp never reads beyond the shorter of the two.
    if (again.size() != bytes.size() || std::memcmp(again.data(), bytes.data(), bytes.size()) != 0)
        return std::nullopt;
    return s;
}
