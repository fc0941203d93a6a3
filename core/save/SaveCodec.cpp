/*
 * Turns save records into NRBF streams and back. The generic writers describe a record's class and
 * members through a Builder, fill the object slot by slot and serialise the Document; the generic
 * readers check the size, parse, fetch fields by name and then apply the bounds of recordchecks.
 * Scene and inventory records take a shorter way through their own codecs: Write goes there
 * directly, and reading tries ReadExact first and turns to the generic reader only when that gives
 * none. A refused stream yields none, and the checks here put their reason into the error text
 * only when the caller passed a pointer for it.
 */
#include "core/save/SaveCodec.h"

#include <algorithm>

#include "core/save/InventoryStateCodec.h"
#include "core/save/RecordChecks.h"
#include "core/save/SceneStateCodec.h"
#include "platform/nrbf/Builder.h"
#include "platform/nrbf/Reader.h"
#include "platform/nrbf/RecordReader.h"
#include "platform/nrbf/Writer.h"

namespace {

namespace nrbf = platform::nrbf;
using nrbf::Builder;
using nrbf::Document;
using nrbf::Fields;
using nrbf::Member;
using nrbf::RecordReader;
using nrbf::Value;

constexpr auto kBoolean = nrbf::PrimitiveType::Boolean;
constexpr auto kInt32 = nrbf::PrimitiveType::Int32;
constexpr auto kSingle = nrbf::PrimitiveType::Single;

// Fills an object's member values in declaration order.
class Setter {
public:
    // The object is held by its number, so it stays usable while nested calls in a chain add
    // further objects to the document.
    Setter(Document& doc, uint32_t object) : doc_(doc), object_(object) {}
    // Each << fills the next slot, counted from 0, so a chain must follow the member list given to
    // Class exactly. For an AmmoItemCount, Type goes to slot 0 and Count to slot 1. Nothing here
    // compares the chain with the list.
    Setter& operator<<(Value v) {
        doc_.Set(object_, next_++, v);
        return *this;
    }

private:
    // A reference, so the document must outlive the setter.
    Document& doc_;
    uint32_t object_;
    uint32_t next_ = 0;
};

// Makes the vector an object in the document and returns a reference to it; the parent's slot
// holds that reference, not the three floats.
Value Vector(Builder& b, const SVector3& v) {
    uint32_t o = b.Object(
        b.Class("SVector3", {Member::Of("x", kSingle), Member::Of("y", kSingle), Member::Of("z", kSingle)}));
    Setter(b.Doc(), o) << Value::Single(v.x) << Value::Single(v.y) << Value::Single(v.z);
    return Value::Ref(o);
}

SVector3 ReadVector(Fields& f) {
    // Braces evaluate their elements from left to right, so x, y and z are read in that order.
    return {f.Single("x"), f.Single("y"), f.Single("z")};
}

// None leaves the caller to keep its default or store an empty optional. Whether the record as a
// whole is refused is settled later, by the Failed() test in ReadRecord.
std::optional<SVector3> ReadVector(Fields& f, std::string_view member, bool nullable) {
    std::optional<Fields> v = f.Record(member, "SVector3", nullable);
    if (!v) return std::nullopt;
    return ReadVector(*v);
}

template <class E>
Value EnumValue(Builder& b, std::string_view enumClass, E value) {
    // Enumerators are saved by number under their class name, so renumbering one changes the
    // meaning of records already written.
    return b.Enum(enumClass, static_cast<int32_t>(value));
}

// Values outside the enumeration are refused: the game indexes tables by them.
template <class E>
E ReadEnum(RecordReader& r, Fields& f, std::string_view member, std::string_view enumClass) {
    int32_t v = f.Enum(member, enumClass);
    // The reader serves the whole record, so a failure in an earlier field ends here as well; the
    // number is then not judged, and no second failure is raised over the first.
    if (r.Failed()) return E{};
    // E{} only selects the overload, which is found through the enumeration's own namespace. An
    // enumeration read here therefore needs an EnumEntries function, and a new enumerator must be
    // entered in its table or records holding it are refused.
    const auto& entries = EnumEntries(E{});
    bool known = std::any_of(entries.begin(), entries.end(),
                             [&](const auto& e) { return static_cast<int32_t>(e.Value) == v; });
    if (!known) {
        // KeyColor has entries 0 to 6, so a stored 7 ends in a text such as
        // "ConsumableItemCount.KeyColor: 7 is no KeyColor".
        r.Fail(std::string(f.ClassName()) + "." + std::string(member) + ": " + std::to_string(v) + " is no " +
               std::string(enumClass));
        // Only a filler: the reader has failed by now, and ReadRecord drops the record.
        return E{};
    }
    return static_cast<E>(v);
}

// A stream larger than any record of its kind is not even parsed.
bool TooLarge(std::span<const uint8_t> bytes, size_t most, std::string* error) {
    // A stream of exactly the limit passes.
    if (bytes.size() <= most) return false;
    if (error) *error = recordchecks::TooLarge(bytes.size(), most);
    return true;
}

// The record when its values are within the game's bounds (for the kinds that have bounds).
template <class R>
std::optional<R> Checked(std::optional<R> record, std::string* error) {
    // Decided at compile time: the branch exists only for a type that some Problem overload
    // accepts. GameSettings has none and is returned as it came. If an overload's signature
    // stopped matching its record, the bounds would drop out without a compile error.
    if constexpr (requires { recordchecks::Problem(*record); }) {
        // An absent record is passed on before anything dereferences it, and the error text stays
        // as it is.
        if (!record) return record;
        if (std::optional<std::string> problem = recordchecks::Problem(*record)) {
            if (error) *error = std::move(*problem);
            return std::nullopt;
        }
    }
    return record;
}

// The most bytes a record of each kind may have.
template <class R>
constexpr size_t kMaxBytes = 0;
// The general value is 0, so a kind without a specialisation here has every stream refused as too
// large unless it is empty.
template <>
constexpr size_t kMaxBytes<SaveState> = recordchecks::kMaxSaveStateBytes;
template <>
constexpr size_t kMaxBytes<SceneState> = recordchecks::kMaxSceneBytes;
template <>
constexpr size_t kMaxBytes<InventoryState> = recordchecks::kMaxInventoryBytes;
template <>
constexpr size_t kMaxBytes<GameSettings> = recordchecks::kMaxGameSettingsBytes;

// The way shared by the generic readers. The order matters: size before parsing, so that an
// oversized stream costs nothing, and bounds last, on a completely filled record. The fill
// function returns nothing; it reports trouble through the reader.
template <class R, class F>
std::optional<R> ReadRecord(std::span<const uint8_t> bytes, std::string_view className, std::string* error,
                            F&& fill) {
    if (TooLarge(bytes, kMaxBytes<R>, error)) return std::nullopt;
    std::optional<Document> doc = nrbf::Read(bytes, error);
    if (!doc) return std::nullopt;
    RecordReader reader(*doc);
    R record;
    // fill runs only when the reader hands out a root for this class name.
    if (std::optional<Fields> root = reader.Root(className)) fill(reader, *root, record);
    // One test after the filling stands for all fields. Fields read after a failure may hold
    // defaults, so the whole record is dropped rather than returned half filled.
    if (reader.Failed()) {
        if (error) *error = reader.Error();
        return std::nullopt;
    }
    // Bounds are looked at only once the structure is sound, so a structural error is reported
    // ahead of a value out of range.
    return Checked(std::optional<R>(std::move(record)), error);
}

}  // namespace

// SaveState

std::vector<uint8_t> SaveCodec::Write(const SaveState& state, std::string_view library) {
    Document doc;
    // The builder adds to this same document, so the objects it makes can be referred to from the
    // root's slots.
    Builder b(doc, library);
    doc.Root = b.Object(
        b.Class("SaveState", {Member::String("LastSceneName"), Member::Class("LastPosition", "SVector3")}));
    // Since C++17 the left side of << is evaluated before the right, also for an overloaded
    // operator. The builder calls in a chain therefore run in member order, here the text and then
    // the vector.
    Setter(doc, doc.Root) << b.Text(state.LastSceneName) << Vector(b, state.LastPosition);
    return nrbf::Write(doc, library);
}

std::optional<SaveState> SaveCodec::ReadSaveState(std::span<const uint8_t> bytes, std::string* error) {
    return ReadRecord<SaveState>(bytes, "SaveState", error, [](RecordReader&, Fields& f, SaveState& s) {
        s.LastSceneName = f.String("LastSceneName");
        // false means that a null position is not accepted, unlike a character's destination.
        if (auto p = ReadVector(f, "LastPosition", false)) s.LastPosition = *p;
    });
}

// SceneState

std::vector<uint8_t> SaveCodec::Write(const SceneState& state, std::string_view library) {
    return SceneStateCodec::Write(state, library);
}

std::optional<SceneState> SaveCodec::ReadSceneState(std::span<const uint8_t> bytes, std::string* error) {
    if (TooLarge(bytes, kMaxBytes<SceneState>, error)) return std::nullopt;
    // None here is no error yet, so no text is set; the generic reader decides. Once ReadExact has
    // given a record, the verdict of Checked is final and the stream is not parsed a second time.
    if (std::optional<SceneState> state = SceneStateCodec::ReadExact(bytes))
        return Checked(std::move(state), error);
    // The generic way checks size and bounds itself through ReadRecord, so it holds the same
    // limits when called directly.
    return ReadSceneStateThroughGraph(bytes, error);
}

std::vector<uint8_t> SaveCodec::WriteThroughGraph(const SceneState& state, std::string_view library) {
    Document doc;
    // The entries of all eight name lists together, used only for the reservations below.
    size_t names = state.EnabledBarricades.size() + state.EnabledConsumableItems.size() +
                   state.OpenDoors.size() + state.ClosedDoors.size() + state.LockedDoors.size() +
                   state.EnabledCameraPathTriggers.size() + state.EnabledCages.size() +
                   state.EnabledCrystals.size();
    size_t people = state.CharacterStates.size();
    // Estimates that spare regrowth, not limits. Five objects per character cover itself, its name
    // and up to three vectors; fourteen values are its own five members and three floats for each
    // vector. With 100 characters and 40 names this reserves 572 objects, 1464 values and 156
    // entries.
    doc.Objects.reserve(32 + people * 5 + names);
    doc.Values.reserve(64 + people * 14);
    doc.Entries.reserve(16 + people + names);
    Builder b(doc, library);
    // These thirteen members and the thirteen values of the root's chain below must stay in the
    // same order.
    doc.Root = b.Object(b.Class("SceneState", {
                                                  Member::String("SceneName"),
                                                  b.RecordListMember("CharacterStates", "CharacterState"),
                                                  Builder::StringListMember("EnabledBarricades"),
                                                  Builder::StringListMember("EnabledConsumableItems"),
                                                  Builder::StringListMember("OpenDoors"),
                                                  Builder::StringListMember("ClosedDoors"),
                                                  Builder::StringListMember("LockedDoors"),
                                                  Builder::StringListMember("EnabledCameraPathTriggers"),
                                                  Builder::StringListMember("EnabledCages"),
                                                  Builder::StringListMember("EnabledCrystals"),
                                                  Member::Of("PlayedOpeningPath", kBoolean),
                                                  Member::Of("CurrentConversationIndex", kInt32),
                                                  Member::Of("PlayedIntroConversation1", kBoolean),
                                              }));
    // The list is built in its own statement, so the builder calls for all characters run before
    // the one for the scene name, although the name has the first slot. Moving it into the chain
    // would change the order in which the document is built.
    Value characters = b.RecordList(
        "CharacterState", std::span<const CharacterState>(state.CharacterStates),
        [&](const CharacterState& c) {
            uint32_t o = b.Object(b.Class(
                "CharacterState", {Member::String("CharacterName"), Member::Class("Position", "SVector3"),
                                   Member::Class("Rotation", "SVector3"),
                                   Member::Class("Destination", "SVector3"), Member::Of("Health", kInt32)}));
            // A missing destination still takes slot 3, as Null. Leaving it out would put Health
            // there instead of in slot 4.
            Setter(doc, o) << b.Text(c.CharacterName) << Vector(b, c.Position) << Vector(b, c.Rotation)
                           << (c.Destination ? Vector(b, *c.Destination) : Value::Null())
                           << Value::Int32(c.Health);
            return Value::Ref(o);
        });
    Setter(doc, doc.Root) << b.Text(state.SceneName) << characters << b.StringList(state.EnabledBarricades)
                          << b.StringList(state.EnabledConsumableItems) << b.StringList(state.OpenDoors)
                          << b.StringList(state.ClosedDoors) << b.StringList(state.LockedDoors)
                          << b.StringList(state.EnabledCameraPathTriggers) << b.StringList(state.EnabledCages)
                          << b.StringList(state.EnabledCrystals) << Value::Boolean(state.PlayedOpeningPath)
                          << Value::Int32(state.CurrentConversationIndex)
                          << Value::Boolean(state.PlayedIntroConversation1);
    return nrbf::Write(doc, library);
}

std::optional<SceneState> SaveCodec::ReadSceneStateThroughGraph(std::span<const uint8_t> bytes,
                                                                std::string* error) {
    return ReadRecord<SceneState>(bytes, "SceneState", error, [](RecordReader&, Fields& f, SceneState& s) {
        // Fields are fetched by name, so the order of these lines does not decide which value
        // lands where, as it does in the writers. A name misspelt here would not match the member
        // the writer declares.
        s.SceneName = f.String("SceneName");
        // The callback runs on the entries of the list and fills each CharacterState in place.
        f.RecordList("CharacterStates", "CharacterState", s.CharacterStates,
                     [](Fields& c, CharacterState& cs) {
                         cs.CharacterName = c.String("CharacterName");
                         // Position and Rotation must be present, while a null Destination is an
                         // ordinary value and reads as an empty optional.
                         if (auto p = ReadVector(c, "Position", false)) cs.Position = *p;
                         if (auto p = ReadVector(c, "Rotation", false)) cs.Rotation = *p;
                         cs.Destination = ReadVector(c, "Destination", true);
                         cs.Health = c.Int32("Health");
                     });
        s.EnabledBarricades = f.StringList("EnabledBarricades");
        s.EnabledConsumableItems = f.StringList("EnabledConsumableItems");
        s.OpenDoors = f.StringList("OpenDoors");
        s.ClosedDoors = f.StringList("ClosedDoors");
        s.LockedDoors = f.StringList("LockedDoors");
        s.EnabledCameraPathTriggers = f.StringList("EnabledCameraPathTriggers");
        s.EnabledCages = f.StringList("EnabledCages");
        s.EnabledCrystals = f.StringList("EnabledCrystals");
        s.PlayedOpeningPath = f.Boolean("PlayedOpeningPath");
        s.CurrentConversationIndex = f.Int32("CurrentConversationIndex");
        s.PlayedIntroConversation1 = f.Boolean("PlayedIntroConversation1");
    });
}

// InventoryState

std::vector<uint8_t> SaveCodec::Write(const InventoryState& state, std::string_view library) {
    // The codec has to give the same bytes as WriteThroughGraph below, so a member added, moved or
    // retyped in one must change in the other too, and in the generic reader.
    return InventoryStateCodec::Write(state, library);
}

std::optional<InventoryState> SaveCodec::ReadInventoryState(std::span<const uint8_t> bytes,
                                                            std::string* error) {
    if (TooLarge(bytes, kMaxBytes<InventoryState>, error)) return std::nullopt;
    // Values out of bounds in a stream of the exact shape are refused here at once. Only a stream
    // of another shape goes on to the generic reader.
    if (std::optional<InventoryState> state = InventoryStateCodec::ReadExact(bytes))
        return Checked(std::move(state), error);
    return ReadInventoryStateThroughGraph(bytes, error);
}

std::vector<uint8_t> SaveCodec::WriteThroughGraph(const InventoryState& state, std::string_view library) {
    Document doc;
    Builder b(doc, library);
    // The eight booleans and the six kid counts stand in runs of one type. Two values swapped in
    // the chain below would still make a well-formed stream, only with each stored under the
    // other's name.
    doc.Root = b.Object(
        b.Class("InventoryState", {
                                      b.RecordListMember("ConsumableItemCounts", "ConsumableItemCount"),
                                      b.RecordListMember("AmmoItemCounts", "AmmoItemCount"),
                                      Member::Of("MoneyBalance", kSingle),
                                      Builder::StringListMember("NewQuestItems"),
                                      Builder::StringListMember("CompletedQuestItems"),
                                      Builder::StringListMember("EnabledVents"),
                                      Member::Of("NumberOfHearts", kInt32),
                                      Member::String("SelectedWeapon"),
                                      Member::Of("DuveruMindControlPowerUnlocked", kBoolean),
                                      Member::Of("DuveruPushPullPowerUnlocked", kBoolean),
                                      Member::Of("WearingBackpack", kBoolean),
                                      Member::Of("UnlockedSword", kBoolean),
                                      Member::Of("UnlockedDuveru", kBoolean),
                                      Member::Of("UnlockedSlingshot", kBoolean),
                                      Member::Of("UnlockedScepter", kBoolean),
                                      Member::Of("BasementUnlocked", kBoolean),
                                      Member::Of("Zone1KidsSaved", kInt32),
                                      Member::Of("Zone2KidsSaved", kInt32),
                                      Member::Of("Zone3KidsSaved", kInt32),
                                      Member::Of("Zone4KidsSaved", kInt32),
                                      Member::Of("Zone5KidsSaved", kInt32),
                                      Member::Of("Zone6KidsSaved", kInt32),
                                  }));
    // Both record lists are built ahead of the root's chain, items before ammo, which fixes the
    // order of the builder calls.
    Value items = b.RecordList(
        "ConsumableItemCount", std::span<const ConsumableItemCount>(state.ConsumableItemCounts),
        [&](const ConsumableItemCount& c) {
            // Type and KeyColor are declared as class members rather than Int32, to match
            // EnumValue, which hands the number to the builder under the enumeration's class name.
            uint32_t o = b.Object(b.Class(
                "ConsumableItemCount", {Member::Class("Type", "ConsumableItemType"),
                                        Member::Class("KeyColor", "KeyColor"), Member::Of("Count", kInt32)}));
            // The colour is written for every item, not only for keys, so that Count stays in slot
            // 2.
            Setter(doc, o) << EnumValue(b, "ConsumableItemType", c.Type)
                           << EnumValue(b, "KeyColor", c.KeyColor) << Value::Int32(c.Count);
            return Value::Ref(o);
        });
    Value ammo = b.RecordList(
        "AmmoItemCount", std::span<const AmmoItemCount>(state.AmmoItemCounts), [&](const AmmoItemCount& a) {
            uint32_t o = b.Object(b.Class(
                "AmmoItemCount", {Member::Class("Type", "RangedAmmoType"), Member::Of("Count", kInt32)}));
            Setter(doc, o) << EnumValue(b, "RangedAmmoType", a.Type) << Value::Int32(a.Count);
            return Value::Ref(o);
        });
    // Twenty-two values for the twenty-two members declared above, starting with the references to
    // the two lists in slots 0 and 1.
    Setter(doc, doc.Root) << items << ammo << Value::Single(state.MoneyBalance)
                          << b.StringList(state.NewQuestItems) << b.StringList(state.CompletedQuestItems)
                          << b.StringList(state.EnabledVents) << Value::Int32(state.NumberOfHearts)
                          << b.Text(state.SelectedWeapon)
                          << Value::Boolean(state.DuveruMindControlPowerUnlocked)
                          << Value::Boolean(state.DuveruPushPullPowerUnlocked)
                          << Value::Boolean(state.WearingBackpack) << Value::Boolean(state.UnlockedSword)
                          << Value::Boolean(state.UnlockedDuveru) << Value::Boolean(state.UnlockedSlingshot)
                          << Value::Boolean(state.UnlockedScepter) << Value::Boolean(state.BasementUnlocked)
                          << Value::Int32(state.Zone1KidsSaved) << Value::Int32(state.Zone2KidsSaved)
                          << Value::Int32(state.Zone3KidsSaved) << Value::Int32(state.Zone4KidsSaved)
                          << Value::Int32(state.Zone5KidsSaved) << Value::Int32(state.Zone6KidsSaved);
    return nrbf::Write(doc, library);
}

std::optional<InventoryState> SaveCodec::ReadInventoryStateThroughGraph(std::span<const uint8_t> bytes,
                                                                        std::string* error) {
    // This is the one filler that uses the reader itself: ReadEnum needs it to fail the record
    // over a number that is a valid int32 but names no enumerator.
    return ReadRecord<InventoryState>(
        bytes, "InventoryState", error, [](RecordReader& r, Fields& f, InventoryState& s) {
            f.RecordList("ConsumableItemCounts", "ConsumableItemCount", s.ConsumableItemCounts,
                         [&](Fields& c, ConsumableItemCount& item) {
                             item.Type = ReadEnum<ConsumableItemType>(r, c, "Type", "ConsumableItemType");
                             // Checked for every item type, so a colour of 9 refuses the record
                             // even when the item is not a key.
                             item.KeyColor = ReadEnum<KeyColor>(r, c, "KeyColor", "KeyColor");
                             // Taken as stored; its range is judged afterwards by
                             // recordchecks::Problem, which also needs the counts of the other
                             // entries.
                             item.Count = c.Int32("Count");
                         });
            f.RecordList("AmmoItemCounts", "AmmoItemCount", s.AmmoItemCounts,
                         [&](Fields& a, AmmoItemCount& ammo) {
                             ammo.Type = ReadEnum<RangedAmmoType>(r, a, "Type", "RangedAmmoType");
                             // A negative count gets this far too and is refused only by the
                             // bounds check after the filling.
                             ammo.Count = a.Int32("Count");
                         });
            s.MoneyBalance = f.Single("MoneyBalance");
            s.NewQuestItems = f.StringList("NewQuestItems");
            s.CompletedQuestItems = f.StringList("CompletedQuestItems");
            s.EnabledVents = f.StringList("EnabledVents");
            s.NumberOfHearts = f.Int32("NumberOfHearts");
            s.SelectedWeapon = f.String("SelectedWeapon");
            s.DuveruMindControlPowerUnlocked = f.Boolean("DuveruMindControlPowerUnlocked");
            s.DuveruPushPullPowerUnlocked = f.Boolean("DuveruPushPullPowerUnlocked");
            s.WearingBackpack = f.Boolean("WearingBackpack");
            s.UnlockedSword = f.Boolean("UnlockedSword");
            s.UnlockedDuveru = f.Boolean("UnlockedDuveru");
            s.UnlockedSlingshot = f.Boolean("UnlockedSlingshot");
            s.UnlockedScepter = f.Boolean("UnlockedScepter");
            s.BasementUnlocked = f.Boolean("BasementUnlocked");
            s.Zone1KidsSaved = f.Int32("Zone1KidsSaved");
            s.Zone2KidsSaved = f.Int32("Zone2KidsSaved");
            s.Zone3KidsSaved = f.Int32("Zone3KidsSaved");
            s.Zone4KidsSaved = f.Int32("Zone4KidsSaved");
            s.Zone5KidsSaved = f.Int32("Zone5KidsSaved");
            s.Zone6KidsSaved = f.Int32("Zone6KidsSaved");
        });
}

// GameSettings

std::vector<uint8_t> SaveCodec::Write(const GameSettings& settings, std::string_view library) {
    Document doc;
    Builder b(doc, library);
    // All three members are booleans, so only their order ties each value in the chain below to
    // its name.
    doc.Root = b.Object(b.Class("GameSettings", {Member::Of("StreamingEnabled", kBoolean),
                                                 Member::Of("SwipeToRotateCamera", kBoolean),
                                                 Member::Of("ShadowsEnabled", kBoolean)}));
    Setter(doc, doc.Root) << Value::Boolean(settings.StreamingEnabled)
                          << Value::Boolean(settings.SwipeToRotateCamera)
                          << Value::Boolean(settings.ShadowsEnabled);
    return nrbf::Write(doc, library);
}

std::optional<GameSettings> SaveCodec::ReadGameSettings(std::span<const uint8_t> bytes, std::string* error) {
    // No bounds apply to this kind, so once the size, the parsing and the field reads have
    // succeeded the settings are returned as they are.
    return ReadRecord<GameSettings>(bytes, "GameSettings", error,
                                    [](RecordReader&, Fields& f, GameSettings& s) {
                                        s.StreamingEnabled = f.Boolean("StreamingEnabled");
                                        s.SwipeToRotateCamera = f.Boolean("SwipeToRotateCamera");
                                        s.ShadowsEnabled = f.Boolean("ShadowsEnabled");
                                    });
}
