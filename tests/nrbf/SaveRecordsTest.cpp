// The save records: what they read back, what other writers' streams give, the file operations and
// their failure rules, and damaged files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>

#include "core/save/SaveCodec.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/SceneNames.h"
#include "platform/nrbf/Reader.h"
#include "tests/nrbf/SaveSamples.h"
#include "tests/nrbf/StreamBytes.h"
#include "tests/nrbf/VariantWriter.h"
#include "tests/support/TempFolder.h"

using namespace nrbftest;
namespace fs = std::filesystem;

namespace {

// One record of each kind, for the tables that run over all four.
struct AnyRecord {
    std::string Name;
    // The library name is an argument, so one record can be written under the game's own name and
    // under a much longer one, which changes the length prefixes in the stream.
    std::function<std::vector<uint8_t>(std::string_view library)> Write;
    // Reads the bytes and tells whether they give the record back; the reason otherwise.
    std::function<bool(std::span<const uint8_t>, std::string*)> ReadsBack;
};

// Hides the record's type R behind two closures, so one loop can run over records of different
// classes. Each closure holds its own copy of the record, so an AnyRecord stays valid after the
// local it was made from is gone. The reader is any callable that takes bytes and an error string
// and gives an optional R.
template <class R, class ReadFn>
AnyRecord Any(std::string name, R record, ReadFn read) {
    return {std::move(name), [record](std::string_view library) { return SaveCodec::Write(record, library); },
            [record, read](std::span<const uint8_t> bytes, std::string* error) {
                std::optional<R> back = read(bytes, error);
                // The codec has no complaint when it reads a valid but different record, so the
                // reason is set here; otherwise the test would fail with an empty message. The
                // caller must pass a real string, as it is written through without a null check.
                if (back && !(*back == record)) *error = "read back a different record";
                return back && *back == record;
            }};
}

std::vector<AnyRecord> Samples() {
    // Two flags are turned off and SwipeToRotateCamera keeps its default of true. The record
    // therefore differs from a default GameSettings, and a reader that ignored the bytes and
    // returned defaults would not match it.
    GameSettings settings;
    settings.StreamingEnabled = false;
    settings.ShadowsEnabled = false;
    return {Any("SaveState", SampleSaveState(), SaveCodec::ReadSaveState),
            Any("SceneState", SampleScene(), SaveCodec::ReadSceneState),
            Any("InventoryState", SampleInventory(), SaveCodec::ReadInventoryState),
            Any("GameSettings", settings, SaveCodec::ReadGameSettings)};
}

}  // namespace

TEST(SaveRecords, EveryRecordReadsBackEqual) {
    SaveState longName;
    longName.LastSceneName = std::string(platform::kMaxSceneNameBytes, 'z');  // a two-byte length prefix
    longName.LastPosition = {-0.0f, 1e-30f, -1e6f};

    SceneState nullDestination = SampleScene();
    nullDestination.CharacterStates.assign(3, nullDestination.CharacterStates[1]);
    SceneState nonAscii;
    // Mixes plain ASCII with two-byte and three-byte UTF-8 sequences, so the length prefix must
    // count bytes and not characters. The bird in the cage name below adds a four-byte sequence.
    nonAscii.SceneName = "Sc\xC3\xA8ne_\xE6\x97\xA5\xE6\x9C\xAC";
    // The first name is split into two literals because a \x escape takes in every hex digit after
    // it: written in one piece, the f of "fig" would become part of \xA4. The compiler joins the
    // two pieces again.
    nonAscii.EnabledCages = {
        "K\xC3\xA4"
        "fig \xF0\x9F\x90\xA6",
        "", std::string(20000, 'z')};  // a three-byte length prefix
    SceneState empty;
    empty.SceneName = "PetesHouse";

    // Three key pieces of one colour, one of another, two carried bananas: four entries, in order.
    InventoryState keysAndItems;
    // The two banana entries are equal on purpose. A reader or writer that merged them into one
    // entry with a count of 2 would give three entries and fail the comparison.
    keysAndItems.ConsumableItemCounts = {{ConsumableItemType::Key, KeyColor::Green, 3},
                                         {ConsumableItemType::Key, KeyColor::Purple, 1},
                                         {ConsumableItemType::Banana, KeyColor::Red, 1},
                                         {ConsumableItemType::Banana, KeyColor::Red, 1}};

    // The crowded scenes aim at the unused tail of a list's array. By their labels, 600 names and
    // 424 nulls make an array of 1024, while 256 names fill theirs exactly. A run of 424 is too
    // long for the null record with a one-byte count, which stops at 255, so it needs the one with
    // a four-byte count.
    std::vector<AnyRecord> cases = {
        Any("SaveState with the longest scene name and extreme floats", longName, SaveCodec::ReadSaveState),
        Any("SceneState with every list empty", empty, SaveCodec::ReadSceneState),
        Any("SceneState with null destinations", nullDestination, SaveCodec::ReadSceneState),
        Any("SceneState with non-ASCII and empty names", nonAscii, SaveCodec::ReadSceneState),
        Any("SceneState with 300 names in a list and 200 characters", CrowdedScene(200, 500),
            SaveCodec::ReadSceneState),
        Any("SceneState with 256 names in a list (a full array, no null run)", CrowdedScene(1, 427),
            SaveCodec::ReadSceneState),
        Any("SceneState with 600 names in a list (a run of 424 nulls)", CrowdedScene(0, 1000),
            SaveCodec::ReadSceneState),
        Any("default InventoryState", InventoryState(), SaveCodec::ReadInventoryState),
        Any("InventoryState with key entries and item entries", keysAndItems, SaveCodec::ReadInventoryState),
        Any("full InventoryState", FullInventory(), SaveCodec::ReadInventoryState),
    };
    // Counts through all eight combinations of the three flags, one bit for each. For example, 5
    // is binary 101: streaming and shadows on, swipe off. A reader that swapped two flags would
    // pass with all of them equal but fail on a mixed case.
    for (int flags = 0; flags < 8; ++flags) {
        GameSettings g;
        // The masked value turns into a bool, so any nonzero result is true: flags & 4 gives 4 for
        // the shadows bit, which is stored as true.
        g.StreamingEnabled = flags & 1;
        g.SwipeToRotateCamera = flags & 2;
        g.ShadowsEnabled = flags & 4;
        cases.push_back(Any("GameSettings " + std::to_string(flags), g, SaveCodec::ReadGameSettings));
    }
    for (const AnyRecord& c : cases) {
        std::string error;
        EXPECT_TRUE(c.ReadsBack(c.Write(SaveCodec::kLibraryName), &error)) << c.Name << ": " << error;
    }
}

// Takes the codec's own output apart into a document and writes it out again in other layouts that
// carry the same content. The record read from each layout must equal the original, so the reader
// may not lean on the order, ids or null encoding that our own writer happens to choose.
TEST(SaveRecords, ReaderTakesWhatOtherWritersMayWrite) {
    using Nulls = Variant::NullRuns;
    // Each entry sets only the fields it is about and leaves the others at their defaults, so a
    // failure points at one layout choice. The last entry combines most of them, for faults that
    // show only when choices meet. With a first id of -5 and a step of -3, the ids run -5, -8, -11
    // and so on.
    std::vector<Variant> variants = {
        {.Name = "dense ids"},
        {.Name = "ids in steps of ten", .FirstId = 10, .IdStep = 10},
        {.Name = "ids near the top of the range", .FirstId = 2000000000},
        {.Name = "descending negative ids", .FirstId = -5, .IdStep = -3},
        {.Name = "positive ids on enumerations", .PositiveEnumIds = true},
        {.Name = "nested records in place", .InlineRecords = true},
        {.Name = "a library record before each record in place",
         .InlineRecords = true,
         .LibraryBeforeInline = true},
        {.Name = "full class metadata every time", .FullMetadataEveryTime = true},
        {.Name = "one ObjectNull per null slot", .Nulls = Nulls::OneEach},
        {.Name = "ObjectNullMultiple for every run", .Nulls = Nulls::AlwaysMultiple},
        {.Name = "item arrays exactly as long as their lists", .ExactCapacity = true},
        {.Name = "spare slots filled with unrelated items", .SpareItems = true},
        {.Name = "spare items in place", .InlineRecords = true, .SpareItems = true},
        {.Name = "any _version", .Version = 9},
        {.Name = "one empty array per list", .ArrayPerList = true},
        {.Name = "the root after its nested objects", .RootLast = true},
        {.Name = "true written as 02", .BooleanTwo = true},
        {.Name = "members in another order", .ReversedMembers = true},
        {.Name = "an unknown extra member", .ExtraMember = true},
        {.Name = "header id 0", .HeaderId = 0},
        {.Name = "a 150-byte library name",
         .Library = std::string_view("A150ByteLibraryName____________________________________________________"
                                     "_____________________________"
                                     "__________________________________________________")},
        {.Name = "everything at once",
         .FirstId = 100,
         .IdStep = 7,
         .PositiveEnumIds = true,
         .InlineRecords = true,
         .LibraryBeforeInline = true,
         .FullMetadataEveryTime = true,
         .Nulls = Nulls::OneEach,
         .SpareItems = true,
         .Version = 0,
         .ArrayPerList = true,
         .RootLast = true,
         .BooleanTwo = true,
         .ReversedMembers = true,
         .ExtraMember = true},
    };
    std::vector<AnyRecord> records = Samples();
    // The crowded scene and the full inventory join the samples so that the null, capacity and
    // spare-slot variants also run over long lists.
    records.push_back(Any("crowded SceneState", CrowdedScene(20, 400), SaveCodec::ReadSceneState));
    records.push_back(Any("full InventoryState", FullInventory(), SaveCodec::ReadInventoryState));
    for (const AnyRecord& record : records) {
        std::vector<uint8_t> ours = record.Write(SaveCodec::kLibraryName);
        std::optional<platform::nrbf::Document> doc = platform::nrbf::Read(ours);
        // Stops the test here if our own bytes cannot be parsed, since every variant below is
        // built from *doc.
        ASSERT_TRUE(doc) << record.Name;
        for (const Variant& v : variants) {
            std::string error;
            std::vector<uint8_t> bytes = WriteVariant(*doc, v);
            EXPECT_TRUE(record.ReadsBack(bytes, &error)) << record.Name << ", " << v.Name << ": " << error;
        }
        // The serializer ignores what follows MessageEnd; to us a record's file is the record alone.
        std::string error;
        // Only TrailingBytes is set, so the extra bytes are the one thing that can cause the
        // refusal.
        EXPECT_FALSE(
            record.ReadsBack(WriteVariant(*doc, {.Name = "trailing", .TrailingBytes = true}), &error))
            << record.Name;
        // A refusal for some other reason would satisfy the check above, so the message is matched
        // too, down to the count of leftover bytes.
        EXPECT_NE(error.find("the file goes on past the record's end (3 bytes more)"), std::string::npos)
            << record.Name << ": " << error;
    }
}

TEST(SaveRecords, ALongLibraryNameReadsBack) {
    // 157 bytes: two-byte length prefixes for the library and for every list type name.
    std::string library =
        "Vovo.Save.Records.With.A.Deliberately.Long.Assembly.Name.Used.To.Push.Every.List.Type."
        "Name.Past.127.Bytes, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
    for (const AnyRecord& record : Samples()) {
        std::string error;
        EXPECT_TRUE(record.ReadsBack(record.Write(library), &error)) << record.Name << ": " << error;
    }
}

// Tries every proper prefix of each sample, from no bytes at all to the whole stream less its last
// byte. The full length is left out of the loop because that stream is complete. A reader that
// went past its span or accepted a half-read record would show up at one of these cuts.
TEST(SaveRecords, EveryCutOfAStreamIsRefused) {
    for (const AnyRecord& record : Samples()) {
        std::vector<uint8_t> bytes = record.Write(SaveCodec::kLibraryName);
        for (size_t length = 0; length < bytes.size(); ++length) {
            // Made anew for each cut, so a message left by an earlier cut cannot satisfy the check
            // that this one gave a reason.
            std::string error;
            EXPECT_FALSE(record.ReadsBack(std::span<const uint8_t>(bytes.data(), length), &error))
                << record.Name << " cut to " << length << " bytes";
            EXPECT_FALSE(error.empty());
        }
    }
}

// Builds small streams by hand that are well formed as streams but do not fit SaveState. The
// refusal must therefore come from matching members and types, and the message must name the
// member at fault.
TEST(SaveRecords, ReadingRefusesValuesNoRecordCanHold) {
    const std::vector<MemberDef> vector = {MemberDef::Prim("x", kSingle), MemberDef::Prim("y", kSingle),
                                           MemberDef::Prim("z", kSingle)};
    // The declared type of a member and the value that follows are separate in the stream. Most
    // cases below keep these declarations and put something unfitting in the value's place.
    const std::vector<MemberDef> saveState = {MemberDef::Str("LastSceneName"),
                                              MemberDef::Cls("LastPosition", "SVector3")};
    // LastPosition is a struct in the record, so there is no null it could hold; a null in its
    // slot must be refused and not turned into a zero position.
    StreamBytes nullPosition;
    nullPosition.Header().Library(2).Class(1, "SaveState", saveState).String(3, "PetesHouse").Null().End();
    StreamBytes missingMember;
    missingMember.Header().Library(2).Class(1, "SaveState", {saveState[0]}).String(3, "PetesHouse").End();
    StreamBytes positionAsString;
    positionAsString.Header().Library(2).Class(1, "SaveState", saveState).String(3, "A").String(4, "B").End();
    StreamBytes wrongNestedClass;
    // The reference to object 4 comes before the object itself, so the class can only be checked
    // once the whole stream has been read and the reference resolved.
    wrongNestedClass.Header().Library(2).Class(1, "SaveState", saveState).String(3, "A").Ref(4);
    // The members are those of SVector3, so the class name alone is wrong. A reader that looked
    // only at the member names would accept this.
    wrongNestedClass.Class(4, "SVector2", vector).F32(1).F32(2).F32(3).End();
    StreamBytes floatAsInt;
    floatAsInt.Header().Library(2).Class(1, "SaveState", saveState).String(3, "A").Ref(4);
    // An Int32 and a Single are both four bytes wide, so the stream stays in step and only the
    // declared type gives the mismatch away. Taken as a float, the bits of the integer 3 would be
    // about 4.2e-45.
    floatAsInt.Class(4, "SVector3", {vector[0], vector[1], MemberDef::Prim("z", kInt32)})
        .F32(1)
        .F32(2)
        .I32(3)
        .End();

    const struct {
        const char* Name;
        std::vector<uint8_t> Bytes;
        const char* Reason;
    } cases[] = {
        {"a null position", nullPosition.Data, "LastPosition: expected SVector3, found null"},
        {"a missing member", missingMember.Data, "LastPosition: missing"},
        {"a string where a record belongs", positionAsString.Data,
         "LastPosition: expected SVector3, found a string"},
        {"a record of another class", wrongNestedClass.Data, "expected SVector3, found SVector2"},
        {"an Int32 where a float belongs", floatAsInt.Data, "SVector3.z: stored as Int32"},
        {"another record type", SaveCodec::Write(GameSettings()), "expected SaveState, found GameSettings"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(SaveCodec::ReadSaveState(c.Bytes, &error)) << c.Name;
        EXPECT_NE(error.find(c.Reason), std::string::npos) << c.Name << ": " << error;
    }
}

// ---- files ----------------------------------------------------------------------------------------

class SaveFiles : public ::testing::Test {
protected:
    // The data path and the current settings are process-wide, so each test points them at its own
    // folder and starts with no settings loaded.
    void SetUp() override {
        dir_ = folder_.Path();
        fs::create_directories(dir_);
        platform::Files::SetDataPath(dir_.string());
        GameSettings::ResetStatics();
    }
    void TearDown() override {
        // Waits for the queued file work first, so that nothing this test asked for runs on into
        // the next test or fails because its folder has gone.
        platform::Files::Flush();
        // A test that stops early on a failed assertion could leave the hook on, which would make
        // the saves of later tests fail.
        platform::Files::SetFailBeforeRenameForTests(false);
        GameSettings::ResetStatics();
    }

    std::string PathOf(std::string_view name) const { return (dir_ / name).string(); }
    // What is on disk once the I/O worker is done.
    bool Has(std::string_view name) const {
        // Saves and deletions are done by a worker, so without the flush the answer would depend
        // on how far it had got.
        platform::Files::Flush();
        return fs::exists(dir_ / name);
    }
    // Gives the raw bytes without going through a loader, because a loader moves a file it cannot
    // read and would change what the test is looking at.
    std::optional<std::vector<uint8_t>> Stored(std::string_view name) const {
        platform::Files::Flush();
        return platform::Files::ReadAll(PathOf(name));
    }
    void Put(std::string_view name, const std::vector<uint8_t>& bytes) const {
        // In a helper, a failed ASSERT returns from the helper only. The failure is recorded, but
        // the calling test goes on to its next line.
        ASSERT_TRUE(platform::Files::WriteAll(PathOf(name), bytes));
    }
    // A path that cannot be deleted: a directory with something in it.
    void Block(std::string_view name) const { fs::create_directories(dir_ / name / "inside"); }

    vovo::test::TempFolder folder_{"vovo-save"};
    fs::path dir_;
};

TEST_F(SaveFiles, EveryRecordSurvivesItsFile) {
    SaveState::SaveSaveState(SampleSaveState());
    SceneState::Save(SampleScene());
    InventoryState::SaveInventoryState(SampleInventory());
    GameSettings::Current = GameSettings();
    // The default is true, so finding false after the reload proves that the value came from the
    // file and not from fresh defaults.
    GameSettings::Current->SwipeToRotateCamera = false;
    GameSettings::Save();

    EXPECT_TRUE(Has("savestate.txt"));
    EXPECT_TRUE(Has("HighSchool_Zone1_scene.txt"));
    EXPECT_TRUE(Has("inventory.txt"));
    EXPECT_TRUE(Has("gamesettings.txt"));
    EXPECT_EQ(SaveState::LoadSaveState(), SampleSaveState());
    EXPECT_EQ(SceneState::LoadSceneState("HighSchool_Zone1"), SampleScene());
    EXPECT_EQ(InventoryState::LoadInventoryState(), SampleInventory());
    // Drops the settings held in memory, so that Load has to get them from the file; otherwise the
    // checks below could be met by the object set above.
    GameSettings::ResetStatics();
    GameSettings::Load();
    ASSERT_TRUE(GameSettings::Current);
    EXPECT_FALSE(GameSettings::Current->SwipeToRotateCamera);
    EXPECT_TRUE(GameSettings::Current->ShadowsEnabled);
}

TEST_F(SaveFiles, ASceneRecordIsReadFromTheScenesOwnFile) {
    SceneState house;
    house.SceneName = "PetesHouse";
    house.OpenDoors = {"Front Door"};
    SceneState::Save(house);
    EXPECT_TRUE(Has("PetesHouse_scene.txt"));
    EXPECT_EQ(SceneState::LoadSceneState("PetesHouse"), house);
    // Another scene's file is in the folder, but a scene without a file of its own still gives
    // none.
    EXPECT_FALSE(SceneState::LoadSceneState("HighSchool_Zone1"));
}

TEST_F(SaveFiles, MissingFilesGiveNoneWithoutAnError) {
    platform::LogCapture log;
    EXPECT_FALSE(SaveState::LoadSaveState());
    EXPECT_FALSE(SceneState::LoadSceneState("PetesHouse"));
    EXPECT_FALSE(InventoryState::LoadInventoryState());
    // Lines of a lower level are allowed here; only an error would be wrong, because a missing
    // file is the normal state of a new game.
    for (const auto& line : log.Lines())
        EXPECT_NE(line.Level, platform::LogLevel::Error) << line.Text;
}

TEST_F(SaveFiles, ACorruptInventoryIsSetAsideOnTheFirstReadAndTheNextFindsNoFile) {
    Put("inventory.txt", {0x00, 0x01, 0x02});
    platform::LogCapture log;
    EXPECT_FALSE(InventoryState::LoadInventoryState());
    EXPECT_FALSE(Has("inventory.txt"));
    EXPECT_EQ(Stored("inventory.txt.damaged-1"), (std::vector<uint8_t>{0, 1, 2}));
    EXPECT_TRUE(log.Contains("ERROR LOADING INVENTORY STATE: ", platform::LogLevel::Error));
    // The first read moved the bad file away, so this one takes the missing-file path and logs
    // nothing. The count of 1 below covers both reads.
    EXPECT_FALSE(InventoryState::LoadInventoryState());
    EXPECT_EQ(log.Count("ERROR LOADING"), 1u);
}

// Damages one valid stream at chosen places, loads each result through the normal loader, and
// checks the whole outcome: no record, no file at the old path, a byte-for-byte copy set aside,
// and a single error line giving the path and the reason.
TEST_F(SaveFiles, DamagedInventoryFilesAreRefusedKeptAsideAndLogged) {
    // Our bytes for the sample inventory are the serializer's own stream for it (the SaveLayout
    // tests hold them to it), so each offset below is that of a known field of that stream.
    const std::vector<uint8_t> good = SaveCodec::Write(SampleInventory(), kPeerLibrary);
    // The patches below use fixed offsets, which hold only for this exact stream. A change to the
    // sample inventory or to the library name moves the fields, and this stops the test before it
    // patches the wrong ones.
    ASSERT_EQ(good.size(), 2339u);
    // Overwrites bytes in place and never inserts, so the length stays the same and every other
    // field keeps its offset. The patch must fit between the offset and the end.
    auto patched = [&](size_t at, std::vector<uint8_t> with) {
        std::vector<uint8_t> b = good;
        std::copy(with.begin(), with.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
        return b;
    };
    // Gives the four bytes lowest first, as the stream stores an Int32: 99 becomes 63 00 00 00.
    // The cast to unsigned keeps the shifts well defined for negative values, and -1 becomes ff ff
    // ff ff.
    auto i32 = [](int32_t v) {
        auto u = static_cast<uint32_t>(v);
        return std::vector<uint8_t>{uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)};
    };
    auto cut = [&](size_t n) {
        return std::vector<uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
    };
    StreamBytes longString;
    // Record type 0c is a library record and 2 is its id. The length is coded in groups of seven
    // bits, lowest first: e8 gives 0x68, or 104, with more to follow, and 07 adds 7 * 128 = 896,
    // which makes 1000.
    longString.Header().U8(0x0c).I32(2).U8(0xe8).U8(0x07).Text("abc");  // 1000 bytes promised, 4 there
    StreamBytes sixByteLength;
    // Four ff bytes give 28 set bits, and the fifth byte adds 8 << 28, so the length comes to
    // 0x8fffffff. That is past 0x7fffffff, the largest Int32; the highest fifth byte that still
    // fits is 07.
    sixByteLength.Header().U8(0x0c).I32(2).U8(0xff).U8(0xff).U8(0xff).U8(0xff).U8(0x08);
    StreamBytes deep;
    deep.Header().Library(2);
    // Each record stands in the Inner slot of the one before it, so no object is complete when the
    // next begins. The stream is left without an end on purpose: the depth limit has to stop the
    // reader before it runs out of bytes.
    for (int i = 0; i < 100; ++i)
        deep.Class(i + 1, "Nest", {MemberDef::Cls("Inner", "Nest")});
    StreamBytes unknownRecord;
    unknownRecord.Header().U8(0x63);

    // The header is one type byte and four Int32 values, 1 + 4 * 4 = 17 bytes, with the root id at
    // 0x01 and the major version at 0x09. In the UTF-8 case, c3 opens a two-byte sequence and 28
    // cannot continue one. The reasons are fragments of the log line, so rewording a reader
    // message means changing them here.
    const struct {
        const char* Name;
        std::vector<uint8_t> Bytes;
        const char* Reason;
    } cases[] = {
        {"an empty file", {}, "empty"},
        {"the header alone", cut(17), "ends inside"},
        {"cut inside the library name", cut(0x40), "passes the end"},
        {"cut inside the root's member names", cut(0x100), "passes the end"},
        {"cut between the root's values", cut(0x490), "ends inside"},
        {"cut inside an array", cut(0x790), "passes the end"},
        {"cut before MessageEnd", cut(2338), "ends inside"},
        {"a byte after MessageEnd",
         [&] {
             std::vector<uint8_t> b = good;
             // This is a second end marker, a valid record type in itself. It is refused for where
             // it stands and not for its value.
             b.push_back(0x0b);
             return b;
         }(),
         "the file goes on past the record's end (1 byte more)"},
        {"not a stream", patched(0x00, {0x05}), "not a serialized stream"},
        {"major version 2", patched(0x09, i32(2)), "version 2"},
        {"a root id naming no object", patched(0x01, i32(99)), "no top object"},
        {"another record", SaveCodec::Write(SampleSaveState()), "expected InventoryState, found SaveState"},
        {"a string longer than the file", longString.Data, "passes the end"},
        {"a length prefix of six bytes", sixByteLength.Data, "five bytes"},
        {"invalid UTF-8", patched(0x4a3, {0xc3, 0x28}), "UTF-8"},
        {"a member count past the end", patched(0x6a, i32(0x7fffffff)), "more than the bytes left"},
        {"a huge array length", patched(0x786, i32(0x7fffffff)), "cannot stand in an array slot"},
        {"a list size past its array", patched(0x6f2, i32(0x7fffffff)), "_size 2147483647 outside"},
        {"a negative list size", patched(0x6f2, i32(-1)), "_size -1 outside"},
        {"a null run past the end of its array", patched(0x7bb, {0x03}), "passes the end of an array"},
        {"a null item within the list size", patched(0x588, i32(3)), "item 2 is null"},
        {"a list holding itself as its items", patched(0x584, i32(3)), "_items: not an array"},
        {"a reference to a missing object", patched(0x47a, i32(77)), "object id 77"},
        {"an object id used twice", patched(0x591, i32(3)), "used twice"},
        {"an unknown key colour", patched(0x889, i32(99)), "99 is no KeyColor"},
        {"money stored as an Int32", patched(0x2e5, {0x08}), "MoneyBalance: stored as Int32"},
        {"an unknown record type", unknownRecord.Data, "unknown record type 99"},
        {"objects nested 100 deep", deep.Data, "nest too deeply"},
    };
    // Copies are numbered in the order they are set aside, and the numbers go on rising after old
    // copies are dropped: the seventh case is looked for under damaged-7, not under a number that
    // has become free.
    int damaged = 0;
    for (const auto& c : cases) {
        Put("inventory.txt", c.Bytes);
        platform::LogCapture log;
        EXPECT_FALSE(InventoryState::LoadInventoryState()) << c.Name;
        EXPECT_FALSE(Has("inventory.txt")) << c.Name;
        EXPECT_EQ(Stored("inventory.txt.damaged-" + std::to_string(++damaged)), c.Bytes) << c.Name;
        // Exactly one line means that setting the file aside and dropping older copies log nothing
        // of their own. It also guards the access to the first line below.
        ASSERT_EQ(log.Lines().size(), 1u) << c.Name;
        const platform::LogLine& line = log.Lines()[0];
        EXPECT_EQ(line.Level, platform::LogLevel::Error) << c.Name;
        EXPECT_TRUE(line.Text.starts_with("ERROR LOADING INVENTORY STATE: ")) << c.Name << ": " << line.Text;
        EXPECT_NE(line.Text.find(PathOf("inventory.txt")), std::string::npos) << c.Name << ": " << line.Text;
        EXPECT_NE(line.Text.find(c.Reason), std::string::npos) << c.Name << ": " << line.Text;
    }
}

TEST_F(SaveFiles, EachLoaderLogsItsOwnLine) {
    const struct {
        const char* File;
        std::function<bool()> Loads;
        const char* Line;
    } cases[] = {
        {"savestate.txt", [] { return SaveState::LoadSaveState().has_value(); },
         "ERROR LOADING SAVE STATE: "},
        {"HighSchool_Basement_scene.txt",
         [] { return SceneState::LoadSceneState("HighSchool_Basement").has_value(); },
         "ERROR LOADING SCENESTATE: "},
        {"inventory.txt", [] { return InventoryState::LoadInventoryState().has_value(); },
         "ERROR LOADING INVENTORY STATE: "},
    };
    for (const auto& c : cases) {
        // The bytes are a sound stream of the wrong record type. That is treated like damage: the
        // file is moved aside and the error logged under the loader's own prefix.
        Put(c.File, SaveCodec::Write(GameSettings()));
        platform::LogCapture log;
        EXPECT_FALSE(c.Loads()) << c.File;
        EXPECT_FALSE(Has(c.File)) << c.File;
        EXPECT_TRUE(Has(std::string(c.File) + ".damaged-1")) << c.File;
        EXPECT_TRUE(log.Contains(c.Line, platform::LogLevel::Error)) << c.File;
    }
}

TEST_F(SaveFiles, ANewGameDeletesEveryLevelScenesFileIncludingZoneFive) {
    // One byte is enough content, since deletion goes by file name and does not read the record.
    for (std::string_view name : SceneState::sceneNames)
        Put(std::string(name) + "_scene.txt", {1});
    Put("Credits_scene.txt", {1});
    Put("savestate.txt", {1});
    platform::LogCapture log;
    SceneState::DeleteSavedSceneStates();
    for (std::string_view name : SceneState::sceneNames)
        EXPECT_FALSE(Has(std::string(name) + "_scene.txt")) << name;
    EXPECT_FALSE(Has("HighSchool_Zone5_scene.txt"));
    // Credits is a scene outside the list, and the save state is no scene file. Both must survive,
    // so the deleter may not simply clear everything that ends in _scene.txt or everything in the
    // folder.
    EXPECT_TRUE(Has("Credits_scene.txt"));
    EXPECT_TRUE(Has("savestate.txt"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SaveFiles, TheSceneDeleterGoesOnPastWhatItCannotDeleteAndReportsEach) {
    for (std::string_view name : SceneState::sceneNames)
        Put(std::string(name) + "_scene.txt", {1});
    // The plain files have to go first, because a folder cannot be created at a path that a file
    // already holds.
    fs::remove(dir_ / "HighSchool_Zone2_scene.txt");
    fs::remove(dir_ / "HighSchool_Zone5_scene.txt");
    Block("HighSchool_Zone2_scene.txt");
    fs::create_directories(dir_ / "HighSchool_Zone5_scene.txt");  // an empty folder is not removed either
    platform::LogCapture log;
    SceneState::DeleteSavedSceneStates();
    // This asks Files and not the disk. It already answers no for every name, including the two
    // where folders still stand, as the is_directory checks after the flush show.
    for (std::string_view name : SceneState::sceneNames)
        EXPECT_FALSE(platform::Files::Exists(PathOf(std::string(name) + "_scene.txt"))) << name;
    platform::Files::Flush();
    EXPECT_TRUE(fs::is_directory(dir_ / "HighSchool_Zone2_scene.txt"));
    EXPECT_TRUE(fs::is_directory(dir_ / "HighSchool_Zone5_scene.txt"));
    EXPECT_EQ(log.Count("Error deleting scenes "), 2u);
    // Together with the count above, this proves that the only lines are the two failures; the
    // deletions that worked are silent.
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(SaveFiles, TheOtherDeletersDeleteTheirFileOrLogWhy) {
    Put("savestate.txt", {1});
    Put("inventory.txt", {1});
    platform::LogCapture log;
    SaveState::DeleteSavedSaveState();
    InventoryState::DeleteSavedInventoryState();
    EXPECT_FALSE(Has("savestate.txt"));
    EXPECT_FALSE(Has("inventory.txt"));
    SaveState::DeleteSavedSaveState();  // no file: nothing to do
    InventoryState::DeleteSavedInventoryState();
    EXPECT_TRUE(log.Lines().empty());

    Block("inventory.txt");
    InventoryState::DeleteSavedInventoryState();
    // The deletion fails on the worker, so its error line can only be relied on after the flush.
    platform::Files::Flush();
    EXPECT_TRUE(log.Contains("Error deleting inventory ", platform::LogLevel::Error));
}

TEST_F(SaveFiles, MissingOrUnreadableSettingsBecomeTheDefaultsAndAreWritten) {
    const struct {
        const char* Name;
        std::optional<std::vector<uint8_t>> File;
    } cases[] = {{"no file", std::nullopt},
                 {"a damaged file", std::vector<uint8_t>{0x00, 0x01}},
                 {"another record", SaveCodec::Write(SampleSaveState())}};
    // Counts only the cases that had a file. The first case leaves nothing to set aside, so the
    // damaged file becomes copy 1 and the other record copy 2.
    int damaged = 0;
    for (const auto& c : cases) {
        // The previous round ended with the defaults written to this path. Its last check flushed,
        // so that write is finished and cannot bring the file back after this removal.
        fs::remove(dir_ / "gamesettings.txt");
        if (c.File) Put("gamesettings.txt", *c.File);
        GameSettings::ResetStatics();
        platform::LogCapture log;
        GameSettings::Load();
        ASSERT_TRUE(GameSettings::Current) << c.Name;
        EXPECT_EQ(*GameSettings::Current, GameSettings()) << c.Name;
        EXPECT_TRUE(log.Contains("GAME SETTINGS FILE NOT FOUND")) << c.Name;
        EXPECT_TRUE(log.Contains("SAVING GAME SETTINGS")) << c.Name;
        if (c.File) {
            // The damaged bytes are kept, and why they were refused follows the not-found line.
            EXPECT_EQ(Stored("gamesettings.txt.damaged-" + std::to_string(++damaged)), *c.File) << c.Name;
            // The two lines are read by index below, so the test must stop here if there are
            // fewer.
            ASSERT_GE(log.Lines().size(), 2u) << c.Name;
            EXPECT_EQ(log.Lines()[0].Text, "GAME SETTINGS FILE NOT FOUND") << c.Name;
            EXPECT_TRUE(log.Lines()[1].Text.starts_with("The game settings could not be read: " +
                                                        PathOf("gamesettings.txt")))
                << c.Name << ": " << log.Lines()[1].Text;
            EXPECT_EQ(log.Lines()[1].Level, platform::LogLevel::Error) << c.Name;
        }
        // Written before any setting changed: three true flags.
        std::optional<std::vector<uint8_t>> written = Stored("gamesettings.txt");
        ASSERT_TRUE(written) << c.Name;
        // Decodes the stored bytes directly, because Load would fall back to the same defaults and
        // hide a file that was written wrongly.
        std::optional<GameSettings> back = SaveCodec::ReadGameSettings(*written);
        ASSERT_TRUE(back) << c.Name;
        EXPECT_TRUE(back->StreamingEnabled && back->SwipeToRotateCamera && back->ShadowsEnabled) << c.Name;
    }
}

TEST_F(SaveFiles, ReadableSettingsAreTakenAsTheyAre) {
    GameSettings stored;
    stored.ShadowsEnabled = false;
    Put("gamesettings.txt", SaveCodec::Write(stored));
    platform::LogCapture log;
    GameSettings::Load();
    ASSERT_TRUE(GameSettings::Current);
    EXPECT_EQ(*GameSettings::Current, stored);
    // The fallback to defaults logs that the file was not found and that settings are being saved.
    // An empty log therefore shows that neither happened and the stored values were used.
    EXPECT_TRUE(log.Lines().empty());
}

// A save replaces the old file only at its last step, the rename. The hook makes it fail just
// before that, which must leave the earlier record whole and readable.
TEST_F(SaveFiles, AnInterruptedWriteKeepsTheOldRecord) {
    InventoryState before = SampleInventory();
    InventoryState::SaveInventoryState(before);
    InventoryState after = FullInventory();
    platform::Files::SetFailBeforeRenameForTests(true);
    {
        // This capture ends with the block, before the second one starts, so the two expected
        // errors stay out of the log that must be empty later.
        platform::LogCapture failures;
        InventoryState::SaveInventoryState(after);
        SceneState::Save(SampleScene());
        // The hook holds for the saves asked while it was on, however soon it is turned off.
        platform::Files::SetFailBeforeRenameForTests(false);
        platform::Files::Flush();
        EXPECT_EQ(failures.Count("Error saving "), 2u);
    }

    platform::LogCapture log;
    EXPECT_EQ(InventoryState::LoadInventoryState(), before);
    // The scene had no earlier file, so its failed first save leaves nothing to load, and the
    // loader treats that as missing and not as damaged.
    EXPECT_FALSE(SceneState::LoadSceneState("HighSchool_Zone1"));
    EXPECT_TRUE(log.Lines().empty());
    InventoryState::SaveInventoryState(after);
    // There is no flush between the save and this load, so the loader itself must take account of
    // a save that is still queued.
    EXPECT_EQ(InventoryState::LoadInventoryState(), after);
}

// One damaged-file case per record kind, through the kind's own loader.
struct RecordKind {
    const char* File;
    std::function<bool()> Loads;
    const char* Line;
};

std::vector<RecordKind> RecordKinds() {
    return {
        {"savestate.txt", [] { return SaveState::LoadSaveState().has_value(); },
         "ERROR LOADING SAVE STATE: "},
        {"HighSchool_Zone3_scene.txt",
         [] { return SceneState::LoadSceneState("HighSchool_Zone3").has_value(); },
         "ERROR LOADING SCENESTATE: "},
        {"inventory.txt", [] { return InventoryState::LoadInventoryState().has_value(); },
         "ERROR LOADING INVENTORY STATE: "},
        {"gamesettings.txt",
         [] {
             // Load returns nothing and leaves usable settings in any case, so this entry reports
             // false to match the other kinds on a damaged file. The reset comes first so that
             // each call starts with no settings in memory.
             GameSettings::ResetStatics();
             GameSettings::Load();
             return false;
         },
         "The game settings could not be read: "},
    };
}

TEST_F(SaveFiles, EachDamageIsKeptAsItsOwnCopyAndTheFiveNewestStay) {
    for (const RecordKind& k : RecordKinds()) {
        std::string file = k.File;
        // The second byte carries the damage number, which makes every copy different and shows
        // which damage a kept copy came from.
        for (uint8_t damage = 1; damage <= 7; ++damage) {
            Put(file, {0xee, damage});
            platform::LogCapture log;
            k.Loads();
            EXPECT_EQ(log.Count(k.Line), 1u) << file << " damage " << int(damage);
            // This has to be checked on the way, because copies 1 and 2 have been dropped by the
            // time the seventh damage is done.
            if (damage == 2) {
                // A second damage keeps the first copy too.
                EXPECT_EQ(Stored(file + ".damaged-1"), (std::vector<uint8_t>{0xee, 1}));
                EXPECT_EQ(Stored(file + ".damaged-2"), (std::vector<uint8_t>{0xee, 2}));
            }
        }
        // Seven damages less the five that are kept leaves two to drop, the oldest: copies 1 and 2
        // are gone and 3 to 7 remain.
        for (int n = 1; n <= 7; ++n)
            EXPECT_EQ(Has(file + ".damaged-" + std::to_string(n)), n >= 3) << file << " copy " << n;
        EXPECT_EQ(Stored(file + ".damaged-7"), (std::vector<uint8_t>{0xee, 7})) << file;
    }
}

TEST_F(SaveFiles, AFolderAtARecordsPathIsOneErrorAndIsNeverMovedOrDeleted) {
    for (const RecordKind& k : RecordKinds()) {
        std::string file = k.File;
        Block(file);
        platform::LogCapture log;
        EXPECT_FALSE(k.Loads()) << file;
        EXPECT_FALSE(k.Loads()) << file;  // the path counts as missing from now on
        EXPECT_TRUE(fs::exists(dir_ / file / "inside")) << file;
        EXPECT_FALSE(Has(file + ".damaged-1")) << file;
        // Counted over both loads, so the second one must have been silent. The contents of the
        // folder and the absence of a damaged copy were checked above.
        EXPECT_EQ(log.Count(k.Line), 1u) << file;
        EXPECT_EQ(log.Count("it is a folder"), 1u) << file;
    }
    // The settings still came out as the defaults.
    ASSERT_TRUE(GameSettings::Current);
    EXPECT_EQ(*GameSettings::Current, GameSettings());
}

TEST_F(SaveFiles, ALinkToNowhereIsNoFile) {
    for (const RecordKind& k : RecordKinds()) {
        if (std::string_view(k.File) == "gamesettings.txt") continue;  // written anew when missing
        fs::create_symlink(dir_ / "gone", dir_ / k.File);
        platform::LogCapture log;
        EXPECT_FALSE(k.Loads()) << k.File;
        for (const auto& line : log.Lines())
            EXPECT_NE(line.Level, platform::LogLevel::Error) << k.File << ": " << line.Text;
        // is_symlink looks at the link itself. Has would follow it to the missing target and
        // answer false whether the link was still there or not.
        EXPECT_TRUE(fs::is_symlink(dir_ / k.File)) << k.File;
    }
}

TEST_F(SaveFiles, AStartRemovesTheRecordsLeftoverTemporaryFilesAndNothingElse) {
    // A leftover is a record's file name followed by .tmp, a number, a dash and another number.
    // Any numbers count, so files left by an earlier run are recognised too.
    const char* leftovers[] = {"savestate.txt.tmp4242-1", "inventory.txt.tmp17-3", "gamesettings.txt.tmp1-1",
                               "HighSchool_Zone1_scene.txt.tmp99-12"};
    // Each name fails the pattern in its own way: no record's file, a letter in place of the first
    // number, no second number, a damaged copy, a scene file with no scene name, and a real
    // record.
    const char* others[] = {"notes.txt.tmp1-1",        "savestate.txt.tmpx-1", "savestate.txt.tmp12",
                            "inventory.txt.damaged-1", "_scene.txt.tmp1-1",    "savestate.txt"};
    for (const char* name : leftovers)
        Put(name, {1});
    for (const char* name : others)
        Put(name, {2});
    // Loading the settings is what sets off the cleaning, so this one call stands for the start of
    // the game.
    GameSettings::Load();
    for (const char* name : leftovers)
        EXPECT_FALSE(Has(name)) << name;
    for (const char* name : others)
        EXPECT_TRUE(Has(name)) << name;
}

TEST_F(SaveFiles, AnUnusableDataFolderIsLoggedAndNeverThrown) {
    Put("blocker", {1});
    platform::Files::SetDataPath(PathOf("blocker") + "/data");  // a folder under a file: nothing writes
    platform::LogCapture log;
    EXPECT_NO_THROW({
        GameSettings::Load();
        SaveState::SaveSaveState(SampleSaveState());
        SceneState::Save(SampleScene());
        InventoryState::SaveInventoryState(SampleInventory());
    });
    ASSERT_TRUE(GameSettings::Current);
    EXPECT_EQ(*GameSettings::Current, GameSettings());
    // The failed writes are reported by the worker, so they are counted only once it is done. The
    // four are the defaults that Load tried to store and the three saves after it.
    platform::Files::Flush();
    EXPECT_EQ(log.Count("Error saving "), 4u);
}
