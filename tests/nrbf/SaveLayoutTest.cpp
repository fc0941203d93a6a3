// Our save streams against the runtime serializer's own bytes for the same records, and our reader
// against streams laid out as that serializer lays them out. The expected streams are spelled out
// record by record; the sample library name is used so every byte is comparable.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "core/save/SaveCodec.h"
#include "core/save/SceneStateCodec.h"
#include "platform/nrbf/Reader.h"
#include "tests/nrbf/SaveSamples.h"
#include "tests/nrbf/StreamBytes.h"

using namespace nrbftest;

namespace {

// Turns an xxd-style dump into bytes by fixed columns: ten characters of offset, then 39 of hex
// (eight groups of four digits with seven spaces between them). The text column that follows is
// left out, since its letters could pass for hex digits.
std::vector<uint8_t> FromHexDump(std::string_view dump) {
    std::vector<uint8_t> out;
    std::istringstream lines{std::string(dump)};
    std::string line;
    while (std::getline(lines, line)) {
        // A row shorter than ten characters makes substr throw, so a blank line can't stand in the
        // dump. The short last row is padded with spaces, which the next step removes.
        std::string hex = line.substr(10, 39);
        hex.erase(std::remove(hex.begin(), hex.end(), ' '), hex.end());
        for (size_t i = 0; i + 1 < hex.size(); i += 2)
            out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return out;
}

// Reports the first differing byte, which a plain vector comparison would bury.
::testing::AssertionResult SameBytes(const std::vector<uint8_t>& expected,
                                     const std::vector<uint8_t>& actual) {
    // The common prefix is compared before the sizes, so an inserted byte is reported where the
    // streams part, and a stream that was merely cut short falls through to the size message. The
    // smaller size keeps the index inside both vectors.
    size_t n = std::min(expected.size(), actual.size());
    for (size_t i = 0; i < n; ++i) {
        if (expected[i] != actual[i]) {
            return ::testing::AssertionFailure()
                   << "first difference at byte 0x" << std::hex << i << ": expected 0x" << int(expected[i])
                   << ", got 0x" << int(actual[i]);
        }
    }
    if (expected.size() != actual.size())
        return ::testing::AssertionFailure()
               << "sizes differ: expected " << expected.size() << ", got " << actual.size();
    return ::testing::AssertionSuccess();
}

constexpr std::string_view kSaveStateDump =
    "00000000: 0001 0000 00ff ffff ff01 0000 0000 0000  ................\n"
    "00000010: 000c 0200 0000 3f4e 7262 6650 6565 722c  ......?NrbfPeer,\n"
    "00000020: 2056 6572 7369 6f6e 3d30 2e30 2e30 2e30   Version=0.0.0.0\n"
    "00000030: 2c20 4375 6c74 7572 653d 6e65 7574 7261  , Culture=neutra\n"
    "00000040: 6c2c 2050 7562 6c69 634b 6579 546f 6b65  l, PublicKeyToke\n"
    "00000050: 6e3d 6e75 6c6c 0501 0000 0009 5361 7665  n=null......Save\n"
    "00000060: 5374 6174 6502 0000 000d 4c61 7374 5363  State.....LastSc\n"
    "00000070: 656e 654e 616d 650c 4c61 7374 506f 7369  eneName.LastPosi\n"
    "00000080: 7469 6f6e 0104 0853 5665 6374 6f72 3302  tion...SVector3.\n"
    "00000090: 0000 0002 0000 0006 0300 0000 1048 6967  .............Hig\n"
    "000000a0: 6853 6368 6f6f 6c5f 5a6f 6e65 3109 0400  hSchool_Zone1...\n"
    "000000b0: 0000 0504 0000 0008 5356 6563 746f 7233  ........SVector3\n"
    "000000c0: 0300 0000 0178 0179 017a 0000 000b 0b0b  .....x.y.z......\n"
    "000000d0: 0200 0000 0000 4841 0000 803e 0000 70c0  ......HA...>..p.\n"
    "000000e0: 0b                                       .\n";

const std::vector<MemberDef> kVectorMembers = {MemberDef::Prim("x", kSingle), MemberDef::Prim("y", kSingle),
                                               MemberDef::Prim("z", kSingle)};

std::vector<uint8_t> GameSettingsStream(bool streaming, bool swipe, bool shadows) {
    StreamBytes b;
    b.Header().Library(2);
    b.Class(1, "GameSettings",
            {MemberDef::Prim("StreamingEnabled", kBoolean), MemberDef::Prim("SwipeToRotateCamera", kBoolean),
             MemberDef::Prim("ShadowsEnabled", kBoolean)});
    b.Bool(streaming).Bool(swipe).Bool(shadows).End();
    return b.Data;
}

// Member order is part of the layout: the stream names the 22 members once (eight mixed, eight
// flags, six zone counters) and then gives the values without names. Moving a member here means
// moving its value in InventoryStream as well.
std::vector<MemberDef> InventoryMembers() {
    std::vector<MemberDef> m = {
        MemberDef::Sys("ConsumableItemCounts", ListOf("ConsumableItemCount")),
        MemberDef::Sys("AmmoItemCounts", ListOf("AmmoItemCount")),
        MemberDef::Prim("MoneyBalance", kSingle),
        MemberDef::Sys("NewQuestItems", std::string(kStringList)),
        MemberDef::Sys("CompletedQuestItems", std::string(kStringList)),
        MemberDef::Sys("EnabledVents", std::string(kStringList)),
        MemberDef::Prim("NumberOfHearts", kInt32),
        MemberDef::Str("SelectedWeapon"),
    };
    for (const char* flag :
         {"DuveruMindControlPowerUnlocked", "DuveruPushPullPowerUnlocked", "WearingBackpack", "UnlockedSword",
          "UnlockedDuveru", "UnlockedSlingshot", "UnlockedScepter", "BasementUnlocked"})
        m.push_back(MemberDef::Prim(flag, kBoolean));
    for (int zone = 1; zone <= 6; ++zone)
        m.push_back(MemberDef::Prim("Zone" + std::to_string(zone) + "KidsSaved", kInt32));
    return m;
}

// The inventory sample, record by record as the serializer wrote it.
std::vector<uint8_t> InventoryStream() {
    // The ids are written by hand and must agree between a reference and its target: 1 is the
    // root, 2 the library, 3 to 7 the lists, 8 the weapon string, 9 to 13 the arrays, 14 to 16 the
    // items and 17 to 19 the strings inside the arrays. Referenced objects follow the root in the
    // order in which they were first referred to.
    StreamBytes b;
    b.Header().Library(2);
    b.Class(1, "InventoryState", InventoryMembers());
    b.Ref(3).Ref(4).F32(12.75f).Ref(5).Ref(6).Ref(7).I32(4).String(8, "SwordButton");
    for (int flag : {0, 1, 1, 1, 1, 0, 0, 0})
        b.U8(static_cast<uint8_t>(flag));
    for (int kids : {5, 4, 3, 2, 1, 0})
        b.I32(kids);
    b.List(3, ListOf("ConsumableItemCount"), MemberDef::Cls("_items", "ConsumableItemCount[]"), 9, 2, 2);
    b.List(4, ListOf("AmmoItemCount"), MemberDef::Cls("_items", "AmmoItemCount[]"), 10, 1, 1);
    b.List(5, kStringList, MemberDef::StrArray("_items"), 11, 2, 2);
    // List 5 spells out the metadata of the string list type; lists 6 and 7 borrow it by id and
    // give values alone: the array reference, then _size and _version. The record that lends its
    // metadata must come earlier in the stream.
    b.ClassWithId(6, 5).Ref(12).I32(0).I32(0);
    b.ClassWithId(7, 5).Ref(13).I32(1).I32(1);
    // An array is as long as its list's capacity, not its size: two items in four slots leave a
    // run of two nulls. The empty list 6 refers to an array of length 0 instead.
    b.ClassArray(9, 4, "ConsumableItemCount").Ref(14).Ref(15).Nulls(2);
    b.ClassArray(10, 4, "AmmoItemCount").Ref(16).Nulls(3);
    b.StringArray(11, 4).String(17, kQuest).String(18, "Free the kids").Nulls(2);
    b.StringArray(12, 0);
    b.StringArray(13, 4).String(19, "Vent_Gym").Nulls(3);
    b.Class(14, "ConsumableItemCount",
            {MemberDef::Cls("Type", "ConsumableItemType"), MemberDef::Cls("KeyColor", "KeyColor"),
             MemberDef::Prim("Count", kInt32)});
    // Enumeration values are written in place as small records with negative ids. The first of a
    // type carries the metadata; -22 and -23 below name -20 and -21 for theirs, the way class 15
    // names class 14.
    b.Enum(-20, "ConsumableItemType", 17).Enum(-21, "KeyColor", 3).I32(3);
    b.ClassWithId(15, 14).Enum(-22, "", 2, -20).Enum(-23, "", 0, -21).I32(1);
    b.Class(16, "AmmoItemCount",
            {MemberDef::Cls("Type", "RangedAmmoType"), MemberDef::Prim("Count", kInt32)});
    b.Enum(-24, "RangedAmmoType", 1).I32(12);
    b.End();
    return b.Data;
}

std::vector<MemberDef> SceneMembers() {
    std::vector<MemberDef> m = {MemberDef::Str("SceneName"),
                                MemberDef::Sys("CharacterStates", ListOf("CharacterState"))};
    for (const char* list : {"EnabledBarricades", "EnabledConsumableItems", "OpenDoors", "ClosedDoors",
                             "LockedDoors", "EnabledCameraPathTriggers", "EnabledCages", "EnabledCrystals"})
        m.push_back(MemberDef::Sys(list, std::string(kStringList)));
    m.push_back(MemberDef::Prim("PlayedOpeningPath", kBoolean));
    m.push_back(MemberDef::Prim("CurrentConversationIndex", kInt32));
    m.push_back(MemberDef::Prim("PlayedIntroConversation1", kBoolean));
    return m;
}

const std::vector<MemberDef> kCharacterMembers = {
    MemberDef::Str("CharacterName"), MemberDef::Cls("Position", "SVector3"),
    MemberDef::Cls("Rotation", "SVector3"), MemberDef::Cls("Destination", "SVector3"),
    MemberDef::Prim("Health", kInt32)};

// The scene sample's layout: three lists share one empty array, ClosedDoors and LockedDoors share
// one string object (a backward reference from a later array), the dead guard has no destination.
// With shareCafe false it is what our writer makes of SampleScene: every string written anew.
std::vector<uint8_t> SceneStream(bool shareCafe) {
    StreamBytes b;
    b.Header().Library(2);
    b.Class(1, "SceneState", SceneMembers()).String(3, "HighSchool_Zone1");
    for (int id = 4; id <= 12; ++id)
        b.Ref(id);
    b.Bool(true).I32(2).Bool(true);
    b.List(4, ListOf("CharacterState"), MemberDef::Cls("_items", "CharacterState[]"), 13, 2, 2);
    b.List(5, kStringList, MemberDef::StrArray("_items"), 14, 1, 1);
    // Array id and item count for lists 6 to 12; the count serves as both _size and _version. List
    // 6 brings in the empty array 15 and lists 10 and 12 return to it, which is why 19 and 21 are
    // absent among the arrays.
    const std::pair<int, int> lists[] = {{15, 0}, {16, 1}, {17, 1}, {18, 1}, {15, 0}, {20, 1}, {15, 0}};
    for (int i = 0; i < 7; ++i)
        b.ClassWithId(6 + i, 5).Ref(lists[i].first).I32(lists[i].second).I32(lists[i].second);
    b.ClassArray(13, 4, "CharacterState").Ref(22).Ref(23).Nulls(2);
    b.StringArray(14, 4).String(24, "Gate_Gym").Nulls(3);
    b.StringArray(15, 0);
    b.StringArray(16, 4).String(25, "Door_Office").Nulls(3);
    b.StringArray(17, 4).String(26, kCafe).Nulls(3);
    // When shared, the second kCafe is a reference to string 26 and id 27 stays unused. The later
    // ids are written out as constants, so both forms agree again from array 20 on.
    if (shareCafe)
        b.StringArray(18, 4).Ref(26).Nulls(3);
    else
        b.StringArray(18, 4).String(27, kCafe).Nulls(3);
    b.StringArray(20, 4).String(28, "Cage_Lab").Nulls(3);
    b.Class(22, "CharacterState", kCharacterMembers).String(29, "Coach").Ref(30).Ref(31).Ref(32).I32(100);
    // The guard's third vector slot holds a null instead of a reference, so the vectors stop at
    // 35: three for the coach (30 to 32) and two for the guard (34 and 35).
    b.ClassWithId(23, 22).String(33, kGuard).Ref(34).Ref(35).Null().I32(0);
    b.Class(30, "SVector3", kVectorMembers).F32(1).F32(2).F32(3);
    b.ClassWithId(31, 30).F32(0).F32(90).F32(0);
    b.ClassWithId(32, 30).F32(4).F32(0).F32(6);
    b.ClassWithId(34, 30).F32(-7.5f).F32(0).F32(2);
    b.ClassWithId(35, 30).F32(0).F32(270).F32(0);
    b.End();
    return b.Data;
}

}  // namespace

TEST(SaveLayout, SaveStateMatchesTheSerializersStreamByteForByte) {
    std::vector<uint8_t> expected = FromHexDump(kSaveStateDump);
    ASSERT_EQ(expected.size(), 225u);
    EXPECT_TRUE(SameBytes(expected, SaveCodec::Write(SampleSaveState(), kPeerLibrary)));
    EXPECT_EQ(SaveCodec::ReadSaveState(expected), SampleSaveState());
}

TEST(SaveLayout, GameSettingsMatchesTheSerializersStreamByteForByte) {
    const struct {
        bool Streaming, Swipe, Shadows;
    } cases[] = {{true, true, true}, {false, true, false}, {true, false, true}};
    for (const auto& c : cases) {
        std::vector<uint8_t> expected = GameSettingsStream(c.Streaming, c.Swipe, c.Shadows);
        // 17 bytes of header, 69 of library record, 84 of class metadata, three one-byte flags and
        // the end byte make 174, whatever the flags are.
        ASSERT_EQ(expected.size(), 174u);
        GameSettings settings;
        settings.StreamingEnabled = c.Streaming;
        settings.SwipeToRotateCamera = c.Swipe;
        settings.ShadowsEnabled = c.Shadows;
        EXPECT_TRUE(SameBytes(expected, SaveCodec::Write(settings, kPeerLibrary)));
        EXPECT_EQ(SaveCodec::ReadGameSettings(expected), settings);
    }
}

TEST(SaveLayout, InventoryStateMatchesTheSerializersStreamByteForByte) {
    std::vector<uint8_t> expected = InventoryStream();
    // The damaged-inventory test in SaveRecordsTest.cpp patches this same stream at fixed offsets,
    // so a change to the sample or layout that alters this size moves those offsets too.
    ASSERT_EQ(expected.size(), 2339u);
    EXPECT_TRUE(SameBytes(expected, SaveCodec::Write(SampleInventory(), kPeerLibrary)));
    std::string error;
    EXPECT_EQ(SaveCodec::ReadInventoryState(expected, &error), SampleInventory()) << error;
}

TEST(SaveLayout, SceneStateSkipsIdsForTheSharedEmptyArrayAsTheSerializerDoes) {
    // Lists 10 and 12 look up the known empty array 15 again, so ids 19 and 21 are never given out.
    EXPECT_TRUE(SameBytes(SceneStream(false), SaveCodec::Write(SampleScene(), kPeerLibrary)));
    EXPECT_TRUE(SameBytes(SceneStream(false), SaveCodec::WriteThroughGraph(SampleScene(), kPeerLibrary)));
}

TEST(SaveLayout, ReaderTakesASceneStreamWithSharedStringsAndArrays) {
    std::string error;
    // Not our writer's shape (it writes each string anew), so the generic reader takes it.
    EXPECT_FALSE(SceneStateCodec::ReadExact(SceneStream(true)));
    std::optional<SceneState> scene = SaveCodec::ReadSceneState(SceneStream(true), &error);
    ASSERT_TRUE(scene) << error;
    // Sharing leaves no trace in the record: two door lists that refer to one string object read
    // back equal to two lists with a string each.
    EXPECT_EQ(*scene, SampleScene());
    EXPECT_FALSE(scene->CharacterStates[1].Destination.has_value());
}

// In the plain sample, list 11 has an array of its own, so the look-ups by lists 10 and 12 are
// apart and each costs an id: the characters get 22 and 23. With EnabledCages empty the three
// look-ups run together and cost one id, so the characters move to 20 and 21.
TEST(SaveLayout, RepeatedLookUpOfTheSameEmptyArrayAdvancesNoId) {
    SceneState s = SampleScene();
    s.EnabledCages.clear();  // lists 10, 11 and 12 now look up array 15 one after the other
    std::vector<uint8_t> bytes = SaveCodec::Write(s, kPeerLibrary);
    std::optional<platform::nrbf::Document> doc = platform::nrbf::Read(bytes);
    ASSERT_TRUE(doc);
    std::vector<int32_t> characterIds;
    for (const auto& o : doc->Objects)
        if (o.Kind == platform::nrbf::ObjectKind::Class && doc->ClassOf(o).Name == "CharacterState")
            characterIds.push_back(o.Id);
    // Only list 10's look-up steps the counter (19); 11's and 12's repeat it.
    EXPECT_EQ(characterIds, (std::vector<int32_t>{20, 21}));
}

TEST(SaveLayout, ListTypeNamesCarryTheLibraryNameOfTheLibraryRecord) {
    std::vector<uint8_t> bytes = SaveCodec::Write(SampleInventory());
    StreamBytes library;
    library.Library(2, SaveCodec::kLibraryName);
    // The library record starts right after the 17 header bytes. The size is asserted first
    // because std::equal reads library.Data.size() bytes from there without checking for the end.
    ASSERT_GT(bytes.size(), 17 + library.Data.size());
    EXPECT_TRUE(std::equal(library.Data.begin(), library.Data.end(), bytes.begin() + 17));
    std::string text(bytes.begin(), bytes.end());
    // A list's type name embeds the library name of its item type, so the name must reach these
    // strings as well as the library record.
    EXPECT_NE(text.find(ListOf("ConsumableItemCount", SaveCodec::kLibraryName)), std::string::npos);
    EXPECT_NE(text.find(ListOf("AmmoItemCount", SaveCodec::kLibraryName)), std::string::npos);
}
