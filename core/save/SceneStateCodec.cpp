/*
 * Turns a scene record into one binary object stream and back. Write lays out the stream start,
 * the scene's class and values, the nine lists, their item arrays, the characters, their vectors
 * and the end mark, in that order. Objects are named by id before they appear, so every step
 * depends on the numbers given out by the steps before it. Walker reads the same sequence without
 * resolving ids, and ReadExact makes up for that by passing the result through Write and
 * comparing. A change to the layout on one side therefore needs the same change on the other.
 */
#include "core/save/SceneStateCodec.h"

#include <array>
#include <cstring>
#include <string>

#include "platform/nrbf/Bytes.h"
#include "platform/nrbf/Document.h"
#include "platform/nrbf/Lists.h"

namespace {

namespace nrbf = platform::nrbf;
using nrbf::BinaryType;
using nrbf::ByteCursor;
using nrbf::ByteWriter;
using nrbf::PrimitiveType;
using nrbf::RecordType;

// List 0 is the odd one throughout: it holds characters, has its own class record and keeps its
// own array even when empty. List i above 0 is entry i - 1 of NameLists.
constexpr int kLists = 9;  // CharacterStates, then the eight lists of names
// The order is part of the format. SceneClass gives types for these positions as 1 text, 9 lists
// and 3 primitives, 13 in all, and Write emits the values in the same order.
constexpr std::array<std::string_view, 13> kSceneMembers = {"SceneName",
                                                            "CharacterStates",
                                                            "EnabledBarricades",
                                                            "EnabledConsumableItems",
                                                            "OpenDoors",
                                                            "ClosedDoors",
                                                            "LockedDoors",
                                                            "EnabledCameraPathTriggers",
                                                            "EnabledCages",
                                                            "EnabledCrystals",
                                                            "PlayedOpeningPath",
                                                            "CurrentConversationIndex",
                                                            "PlayedIntroConversation1"};
constexpr std::array<std::string_view, 5> kCharacterMembers = {"CharacterName", "Position", "Rotation",
                                                               "Destination", "Health"};
constexpr std::array<std::string_view, 3> kListMembers = {"_items", "_size", "_version"};
// The fewest bytes an item takes: a character's slot (5), its record after the first (30) and two
// vectors (42); a name's record with an empty text (6).
constexpr uint64_t kLeastCharacterBytes = 77;
// One byte of record type, four of id and one of text length make the 6.
constexpr uint64_t kLeastNameBytes = 6;

// Both overloads must keep the order of kSceneMembers from its third entry on, because the
// position in this array is all that ties a list in the stream to its field.
std::array<const std::vector<std::string>*, kLists - 1> NameLists(const SceneState& s) {
    return {&s.EnabledBarricades, &s.EnabledConsumableItems,    &s.OpenDoors,    &s.ClosedDoors,
            &s.LockedDoors,       &s.EnabledCameraPathTriggers, &s.EnabledCages, &s.EnabledCrystals};
}

std::array<std::vector<std::string>*, kLists - 1> NameLists(SceneState& s) {
    return {&s.EnabledBarricades, &s.EnabledConsumableItems,    &s.OpenDoors,    &s.ClosedDoors,
            &s.LockedDoors,       &s.EnabledCameraPathTriggers, &s.EnabledCages, &s.EnabledCrystals};
}

size_t ItemCount(const SceneState& s, int list) {
    return list == 0 ? s.CharacterStates.size() : NameLists(s)[list - 1]->size();
}

// More than the stream can take: the class records (whose list type names carry the library name
// twice) and a generous allowance per list, name and character.
size_t SizeBound(const SceneState& s, std::string_view library) {
    // ByteWriter is given a bare pointer with no end, so this sum has to cover the whole output
    // before the first byte is written. A new member or record needs room here too.
    size_t n = 4096 + 4 * library.size() + ByteWriter::TextBound(s.SceneName.size());
    // Apart from its name text a character takes at most 101 bytes: 5 for its array slot, 9 for
    // its header, 5 before the name, 15 for three references, 4 for health and 63 for three
    // vectors.
    for (const CharacterState& c : s.CharacterStates)
        n += 160 + ByteWriter::TextBound(c.CharacterName.size());
    for (const std::vector<std::string>* list : NameLists(s)) {
        // Covers a list's header, array reference, size and version, plus the header and null run
        // of its array.
        n += 64;
        for (const std::string& name : *list)
            n += 10 + ByteWriter::TextBound(name.size());
    }
    return n;
}

// Writes only the description of the class. The caller must follow it at once with the 13 member
// values, since the format puts them directly after the class record.
void SceneClass(ByteWriter& w, int32_t id, int32_t library, std::string_view characterList) {
    w.Record(RecordType::ClassWithMembersAndTypes);
    w.I32(id);
    w.Text("SceneState");
    w.Names(kSceneMembers);
    w.Type(BinaryType::String);
    for (int i = 0; i < kLists; ++i)
        w.Type(BinaryType::SystemClass);
    for (int i = 0; i < 3; ++i)
        w.Type(BinaryType::Primitive);
    // Extra type details follow in member order, for the members whose type needs them. A plain
    // text needs none, so these begin with the list type names.
    w.Text(characterList);
    for (int i = 1; i < kLists; ++i)
        w.Text(nrbf::kStringListType);
    w.Primitive(PrimitiveType::Boolean);
    w.Primitive(PrimitiveType::Int32);
    w.Primitive(PrimitiveType::Boolean);
    w.I32(library);
}

// Describes the character list and stops before its values; Write adds the array reference, size
// and version. A system class ends without a library id, so the id here belongs to the element
// type of _items.
void CharacterListClass(ByteWriter& w, int32_t id, int32_t library, std::string_view characterList) {
    w.Record(RecordType::SystemClassWithMembersAndTypes);
    w.I32(id);
    w.Text(characterList);
    w.Names(kListMembers);
    w.Type(BinaryType::Class);
    w.Type(BinaryType::Primitive);
    w.Type(BinaryType::Primitive);
    w.Text("CharacterState[]");
    w.I32(library);
    w.Primitive(PrimitiveType::Int32);
    w.Primitive(PrimitiveType::Int32);
}

// Written once, for list 1. The later name lists refer back to that record by its id instead of
// repeating it.
void StringListClass(ByteWriter& w, int32_t id) {
    w.Record(RecordType::SystemClassWithMembersAndTypes);
    w.I32(id);
    w.Text(nrbf::kStringListType);
    w.Names(kListMembers);
    w.Type(BinaryType::StringArray);
    w.Type(BinaryType::Primitive);
    w.Type(BinaryType::Primitive);
    w.Primitive(PrimitiveType::Int32);
    w.Primitive(PrimitiveType::Int32);
}

// All three vector members are described here, even for a first character with no destination,
// because later characters reuse this description.
void CharacterClass(ByteWriter& w, int32_t id, int32_t library) {
    w.Record(RecordType::ClassWithMembersAndTypes);
    w.I32(id);
    w.Text("CharacterState");
    w.Names(kCharacterMembers);
    w.Type(BinaryType::String);
    for (int i = 0; i < 3; ++i)
        w.Type(BinaryType::Class);
    w.Type(BinaryType::Primitive);
    for (int i = 0; i < 3; ++i) {
        w.Text("SVector3");
        w.I32(library);
    }
    w.Primitive(PrimitiveType::Int32);
    w.I32(library);
}

void VectorClass(ByteWriter& w, int32_t id, int32_t library) {
    w.Record(RecordType::ClassWithMembersAndTypes);
    w.I32(id);
    w.Text("SVector3");
    constexpr std::array<std::string_view, 3> axes = {"x", "y", "z"};
    w.Names(axes);
    for (int i = 0; i < 3; ++i)
        w.Type(BinaryType::Primitive);
    for (int i = 0; i < 3; ++i)
        w.Primitive(PrimitiveType::Single);
    w.I32(library);
}

// Walks a stream in the writer's shape, filling the record; false at the first byte that does not
// fit. Skipped parts (ids, class records, null runs) are checked afterwards by writing the record
// again and comparing.
class Walker {
public:
    explicit Walker(std::span<const uint8_t> bytes) : c_(bytes.data(), bytes.size()) {}

    // Reads the parts in the order Write emits them. On false the record may be half filled, so
    // the caller has to discard it.
    bool Scene(SceneState& s, std::string_view& library) {
        std::string_view text;
        if (!c_.StreamStart(library)) return false;
        if (!c_.Is(RecordType::ClassWithMembersAndTypes) || !c_.SkipClass(false)) return false;
        if (!c_.ObjectString(text)) return false;
        s.SceneName = text;
        for (int i = 0; i < kLists; ++i)
            if (!c_.Reference()) return false;
        uint8_t opening, intro;
        if (!c_.U8(opening) || !c_.I32(s.CurrentConversationIndex) || !c_.U8(intro)) return false;
        // Any nonzero byte reads as true here. A 2 would be written back as 1, so ReadExact turns
        // such a stream down.
        s.PlayedOpeningPath = opening != 0;
        s.PlayedIntroConversation1 = intro != 0;

        std::array<int32_t, kLists> sizes{};
        if (!Lists(sizes)) return false;
        if (!Arrays(s, sizes)) return false;
        if (!Characters(s)) return false;
        // The end mark must also be the last byte; anything after it fails the walk.
        return c_.Is(RecordType::MessageEnd) && c_.Left() == 0;
    }

private:
    // Reads the nine list headers and collects their sizes, which Arrays needs because the items
    // come only after all the headers. Lists 0 and 1 carry full class records, the others just two
    // ids, hence the 8 bytes skipped.
    bool Lists(std::array<int32_t, kLists>& sizes) {
        uint64_t least = 0;  // bytes the items take at least
        for (int i = 0; i < kLists; ++i) {
            bool header = i < 2 ? c_.Is(RecordType::SystemClassWithMembersAndTypes) && c_.SkipClass(true)
                                : c_.Is(RecordType::ClassWithId) && c_.Skip(8);
            // The last 4 bytes are the version. Write always repeats the size there, so a stream
            // with another version fails the later comparison.
            if (!header || !c_.Reference() || !c_.I32(sizes[i]) || !c_.Skip(4)) return false;
            if (sizes[i] < 0) return false;
            // Two characters and three names need at least 2 * 77 + 3 * 6 = 172 bytes. The sum is
            // 64 bits wide, so nine sizes near the int32 limit cannot wrap it.
            least += static_cast<uint64_t>(sizes[i]) * (i == 0 ? kLeastCharacterBytes : kLeastNameBytes);
        }
        // No more items than that can follow, so nothing is reserved for more than the file holds.
        return least <= c_.Left();
    }

    bool Arrays(SceneState& s, const std::array<int32_t, kLists>& sizes) {
        auto lists = NameLists(s);
        bool emptyNamesRead = false;  // lists never added to share one array of names
        for (int i = 0; i < kLists; ++i) {
            const int32_t size = sizes[i];
            // Only the first empty name list has an array in the stream; later ones point to the
            // same array, so there is nothing to read for them.
            if (i > 0 && size == 0) {
                if (emptyNamesRead) continue;
                emptyNamesRead = true;
            }
            int32_t length;
            std::string_view element;
            if (i == 0) {
                // The 9 bytes are the array id, its kind and its rank; the 1 is the element type,
                // and the last 4 are the library id after the class name.
                if (!c_.Is(RecordType::BinaryArray) || !c_.Skip(9) || !c_.I32(length) || !c_.Skip(1) ||
                    !c_.Text(element) || !c_.Skip(4))
                    return false;
            } else if (!c_.Is(RecordType::ArraySingleString) || !c_.Skip(4) || !c_.I32(length)) {
                return false;
            }
            // The length is the list's capacity, so it may exceed the size but never fall below
            // it. This also keeps the null count below from going negative.
            if (length < size) return false;
            if (i == 0) {
                // Creates blank characters for Characters to fill, as the array holds only
                // references. The check at the end of Lists has already bounded the size by the
                // bytes left.
                s.CharacterStates.resize(static_cast<size_t>(size));
                for (int32_t k = 0; k < size; ++k)
                    if (!c_.Reference()) return false;
            } else {
                std::vector<std::string>& names = *lists[i - 1];
                names.reserve(static_cast<size_t>(size));
                std::string_view text;
                for (int32_t k = 0; k < size; ++k) {
                    if (!c_.ObjectString(text)) return false;
                    names.emplace_back(text);
                }
            }
            // The unused capacity is stored as nulls: length 8 with size 5 must be followed by
            // exactly 3.
            if (!c_.Nulls(length - size)) return false;
        }
        return true;
    }

    // Goes over the characters twice, because the stream holds all character records first and all
    // vectors after them.
    bool Characters(SceneState& s) {
        std::string_view text;
        for (size_t k = 0; k < s.CharacterStates.size(); ++k) {
            CharacterState& c = s.CharacterStates[k];
            bool header = k == 0 ? c_.Is(RecordType::ClassWithMembersAndTypes) && c_.SkipClass(false)
                                 : c_.Is(RecordType::ClassWithId) && c_.Skip(8);
            if (!header || !c_.ObjectString(text) || !c_.Reference() || !c_.Reference()) return false;
            c.CharacterName = text;
            // A reference means a destination vector comes later, so a blank one is set now as a
            // mark for the second pass. A null leaves the field unset, and no vector is read for
            // it.
            if (c_.Is(RecordType::MemberReference)) {
                if (!c_.Skip(4)) return false;
                c.Destination = SVector3{};
            } else if (!c_.Is(RecordType::ObjectNull)) {
                return false;
            }
            if (!c_.I32(c.Health)) return false;
        }
        // Shared by all the characters, since only the first vector of the whole stream carries
        // the class description.
        bool first = true;
        for (CharacterState& c : s.CharacterStates) {
            if (!Vector(c.Position, first) || !Vector(c.Rotation, first)) return false;
            if (c.Destination && !Vector(*c.Destination, first)) return false;
        }
        return true;
    }

    bool Vector(SVector3& v, bool& first) {
        bool seen = !first;
        first = false;
        return c_.ClassHeader(seen) && c_.F32(v.x) && c_.F32(v.y) && c_.F32(v.z);
    }

    ByteCursor c_;
};

}  // namespace

// Fills a buffer of the size SizeBound allows and trims it at the end. The ids always begin the
// same way: root 1, library 2, scene name 3, lists 4 to 12, so the first array gets 13.
std::vector<uint8_t> SceneStateCodec::Write(const SceneState& s, std::string_view library) {
    std::vector<uint8_t> out(SizeBound(s, library));
    ByteWriter w(out.data());
    const std::string characterList = nrbf::ListTypeName("CharacterState", library);
    const auto lists = NameLists(s);

    // Ids as the serializer gives them out: one counter, stepped at every look-up of a referenceable
    // thing except a repeat of the look-up just before; a new thing takes the value before the step.
    int32_t counter = 1;
    const int32_t root = counter++;
    const int32_t library_ = counter++;
    w.StreamStart(root, library_, library);

    SceneClass(w, root, library_, characterList);
    w.ObjectString(counter++, s.SceneName);
    const int32_t firstList = counter;
    for (int i = 0; i < kLists; ++i) {
        w.Reference(counter++);
    }
    w.U8(s.PlayedOpeningPath ? 1 : 0);
    w.I32(s.CurrentConversationIndex);
    w.U8(s.PlayedIntroConversation1 ? 1 : 0);

    // The lists, each naming its item array: its own when it has items, else the one empty array of
    // its item type, written at its first look-up only.
    constexpr int kOther = -1, kEmptyNames = kLists;
    int last = kOther;
    int32_t emptyNames = 0;
    std::array<int32_t, kLists> arrays{};  // ids of the arrays to write, 0 for none
    for (int i = 0; i < kLists; ++i) {
        const int32_t id = firstList + i;
        if (i == 0)
            CharacterListClass(w, id, library_, characterList);
        else if (i == 1)
            StringListClass(w, id);
        else
            w.ClassWithId(id, firstList + 1);
        const size_t count = ItemCount(s, i);
        const int thing = count > 0 || i == 0 ? i : kEmptyNames;
        int32_t array;
        // Only the shared empty array can come up twice in a row, and then no number is used. With
        // lists 1 and 3 empty and list 2 filled, list 1 takes 14, list 2 takes 15, and list 3 uses
        // up 16 but still refers to 14.
        if (thing == last) {
            array = emptyNames;
        } else {
            last = thing;
            const int32_t step = counter++;
            if (thing == kEmptyNames && emptyNames != 0) {
                array = emptyNames;
            } else {
                // Recording the id here is what makes the second loop write the array. A list that
                // reuses the empty array keeps 0 and is passed over.
                array = arrays[i] = step;
                if (thing == kEmptyNames) emptyNames = step;
            }
        }
        w.Reference(array);
        w.I32(static_cast<int32_t>(count));
        // The runtime's _version counts mutations: one Add per item.
        w.I32(static_cast<int32_t>(count));
    }

    // The item arrays, in the order their lists named them: characters by reference, names inline.
    const int32_t firstCharacter = counter;
    for (int i = 0; i < kLists; ++i) {
        if (arrays[i] == 0) continue;
        const size_t count = ItemCount(s, i);
        const int32_t length = nrbf::ListCapacity(count);
        if (i == 0) {
            w.Record(RecordType::BinaryArray);
            w.I32(arrays[i]);
            w.U8(nrbf::kBinaryArraySingle);
            w.I32(1);
            w.I32(length);
            w.Type(BinaryType::Class);
            w.Text("CharacterState");
            w.I32(library_);
            // List 0 is written first, so its references take consecutive numbers from
            // firstCharacter. The character records below compute their ids from that.
            for (size_t k = 0; k < count; ++k) {
                w.Reference(counter++);
            }
        } else {
            w.Record(RecordType::ArraySingleString);
            w.I32(arrays[i]);
            w.I32(length);
            for (const std::string& name : *lists[i - 1]) {
                w.ObjectString(counter++, name);
            }
        }
        w.NullRun(length - static_cast<int32_t>(count));
    }

    // The characters, then their vectors in the order the characters named them.
    const int32_t firstVectorStep = counter;
    for (size_t k = 0; k < s.CharacterStates.size(); ++k) {
        const CharacterState& c = s.CharacterStates[k];
        const auto id = static_cast<int32_t>(firstCharacter + k);
        if (k == 0)
            CharacterClass(w, id, library_);
        else
            w.ClassWithId(id, firstCharacter);
        w.ObjectString(counter++, c.CharacterName);
        // A missing destination is a null record and takes no number, so a character uses up three
        // numbers instead of four.
        for (int v = 0; v < (c.Destination ? 3 : 2); ++v) {
            w.Reference(counter++);
        }
        if (!c.Destination) w.Record(RecordType::ObjectNull);
        w.I32(c.Health);
    }
    // Replays the numbering of the loop above to give each vector the id its character already
    // named. From 20, a character without a destination has its name at 20, position at 21 and
    // rotation at 22, and the next name is 23. Any change to how that loop counts must be repeated
    // here.
    int32_t step = firstVectorStep;
    int32_t firstVector = 0;
    auto vector = [&](const SVector3& v) {
        const int32_t id = step++;
        if (firstVector == 0) {
            firstVector = id;
            VectorClass(w, id, library_);
        } else {
            w.ClassWithId(id, firstVector);
        }
        w.F32(v.x);
        w.F32(v.y);
        w.F32(v.z);
    };
    for (const CharacterState& c : s.CharacterStates) {
        ++step;  // the name
        vector(c.Position);
        vector(c.Rotation);
        if (c.Destination) vector(*c.Destination);
    }
    w.Record(RecordType::MessageEnd);
    out.resize(static_cast<size_t>(w.At() - out.data()));
    return out;
}

// Rewrites with the library name found in the stream, so that name need not match any expected
// one.
std::optional<SceneState> SceneStateCodec::ReadExact(std::span<const uint8_t> bytes) {
    SceneState s;
    std::string_view library;
    if (!Walker(bytes).Scene(s, library)) return std::nullopt;
    std::vector<uint8_t> again = Write(s, library);
    // The sizes are compared first, so memcmp never runs past the shorter buffer.
    if (again.size() != bytes.size() || std::memcmp(again.data(), bytes.data(), bytes.size()) != 0)
        return std::nullopt;
    return s;
}
