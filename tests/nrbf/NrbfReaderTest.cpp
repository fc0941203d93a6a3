// The MS-NRBF reader on streams no save record writer makes: the refusals that keep a hostile file
// from costing memory or time, and the legal forms it must take.
#include <gtest/gtest.h>

#include "platform/nrbf/Reader.h"
#include "platform/nrbf/RecordReader.h"
#include "tests/nrbf/StreamBytes.h"

using namespace nrbftest;
using platform::nrbf::Read;

namespace {

const std::vector<MemberDef> kOneInt = {MemberDef::Prim("n", kInt32)};
const std::vector<MemberDef> kOneString = {MemberDef::Str("s")};

// Opens a stream with the header and library 2, which the classes then refer to. The late-library
// case writes its own opening, because there the order is what is wrong.
StreamBytes Start() {
    StreamBytes b;
    b.Header().Library(2);
    return b;
}

}  // namespace

// Each stream carries one fault, and the test asks for the matching reason as well as the refusal.
// A stream turned down for some other cause, such as a slip in its own bytes, therefore fails the
// test.
TEST(NrbfReader, RefusesMalformedStreamsWithTheReason) {
    StreamBytes libraryLate;
    libraryLate.Header().Class(1, "Thing", kOneInt, 2).I32(1).Library(2).End();
    StreamBytes noTypes;
    // Record 0x03 is written by hand: object id 1, the class name, one member named n, library 2
    // and the value 5. Nothing in it says that n is an integer, so a reader could not tell how
    // many bytes to take.
    noTypes.Header().Library(2).U8(0x03).I32(1).Text("Thing").I32(1).Text("n").I32(2).I32(5).End();
    StreamBytes metadataOfString;
    metadataOfString = Start();
    // Object 1 asks to reuse the class layout of object 3, but id 3 belongs to a string and has no
    // layout.
    metadataOfString.String(3, "text").ClassWithId(1, 3).End();
    StreamBytes rank2;
    rank2 = Start();
    rank2.Class(1, "Thing", {MemberDef::Cls("a", "Thing[]")}).Ref(3);
    // Record 0x07 with array type 2, rank 2 and the lengths 1 and 1, holding elements of class
    // Thing.
    rank2.U8(0x07).I32(3).U8(2).I32(2).I32(1).I32(1).U8(kClass).Text("Thing").I32(2).End();
    StreamBytes primitiveArray;
    primitiveArray = Start();
    // Record 0x0f is an array of primitives: id 3, one element, of type Int32, with the value 5.
    primitiveArray.Class(1, "Thing", kOneString).Ref(3).U8(0x0f).I32(3).I32(1).U8(kInt32).I32(5).End();
    StreamBytes referenceAtTop;
    referenceAtTop = Start();
    // The integer 1 already fills the only member, so the reference that follows belongs to no
    // object.
    referenceAtTop.Class(1, "Thing", kOneInt).I32(1).Ref(1).End();
    StreamBytes nullRunInMember;
    nullRunInMember = Start();
    // One member is one slot, so a run of two nulls cannot fill it.
    nullRunInMember.Class(1, "Thing", kOneString).Nulls(2).End();
    StreamBytes emptyNullRun;
    emptyNullRun = Start();
    // The run of two nulls after the empty one would fill the array exactly, which leaves the zero
    // count as the only fault.
    emptyNullRun.Class(1, "Thing", kOneString).Ref(3).StringArray(3, 2).U8(0x0e).I32(0).Nulls(2).End();
    StreamBytes negativeLength;
    negativeLength = Start();
    negativeLength.Class(1, "Thing", kOneString).Ref(3).StringArray(3, -1).End();
    StreamBytes arrayInMember;
    arrayInMember = Start();
    // The array record stands where the member's value belongs; the other cases put a reference
    // there and the array after the object.
    arrayInMember.Class(1, "Thing", kOneString).StringArray(3, 0).End();
    StreamBytes unknownPrimitive;
    unknownPrimitive = Start();
    unknownPrimitive.Class(1, "Thing", {MemberDef::Prim("n", 4)}).End();
    StreamBytes decimalMember;
    decimalMember = Start();
    // Type 5 is a decimal, stored as text of varying length. It is a known type that the reader
    // does not support, hence a different reason from that for type 4, which the format does not
    // define.
    decimalMember.Class(1, "Thing", {MemberDef::Prim("n", 5)}).Text("1.5").End();
    StreamBytes unknownMemberType;
    unknownMemberType = Start();
    unknownMemberType.Class(1, "Thing", {MemberDef{"n", 9, 0, {}, 0}}).End();
    StreamBytes libraryTwice;
    libraryTwice = Start();
    libraryTwice.Library(2).End();
    StreamBytes overlong;  // '/' spelt in two bytes
    overlong = Start();
    // A string record with id 3 and length 2. The payload bits of 0xc0 0xaf give 0x2f, a value
    // that fits in one byte, and UTF-8 allows only the shortest form.
    overlong.Class(1, "Thing", kOneString).U8(0x06).I32(3).U8(2).U8(0xc0).U8(0xaf).End();
    StreamBytes surrogate;
    surrogate = Start();
    // The three bytes decode to 0xd800, the first of the surrogates, which UTF-8 may not encode.
    surrogate.Class(1, "Thing", kOneString).U8(0x06).I32(3).U8(3).U8(0xed).U8(0xa0).U8(0x80).End();
    StreamBytes noMessageEnd;
    noMessageEnd = Start();
    // The object itself is complete; only the closing record is left out.
    noMessageEnd.Class(1, "Thing", kOneInt).I32(1);

    const struct {
        const char* Name;
        std::vector<uint8_t> Bytes;
        const char* Reason;
    } cases[] = {
        {"a library declared after its use", libraryLate.Data, "library id 2 was not declared"},
        {"class records without member types", noTypes.Data, "without member types"},
        {"ClassWithId naming a string", metadataOfString.Data, "no earlier class record"},
        {"a two-dimensional array", rank2.Data, "single-dimension"},
        {"an array of primitives", primitiveArray.Data, "arrays of primitives"},
        {"a MemberReference at the top", referenceAtTop.Data, "MemberReference record cannot stand here"},
        {"a null run in a member", nullRunInMember.Data, "cannot stand in member s"},
        {"a run of no nulls", emptyNullRun.Data, "a run of 0 null slots"},
        {"a negative array length", negativeLength.Data, "array length -1"},
        {"an array in place in a member", arrayInMember.Data, "cannot stand in member s"},
        {"an unknown primitive type", unknownPrimitive.Data, "unknown primitive type 4"},
        {"a variable-size primitive", decimalMember.Data, "unsupported primitive type 5"},
        {"an unknown member type", unknownMemberType.Data, "unknown type 9"},
        {"one library id twice", libraryTwice.Data, "library id 2 is used twice"},
        {"an overlong UTF-8 sequence", overlong.Data, "UTF-8"},
        {"a UTF-16 surrogate in UTF-8", surrogate.Data, "UTF-8"},
        {"no MessageEnd", noMessageEnd.Data, "ends inside"},
    };
    for (const auto& c : cases) {
        std::string error;
        // Non-fatal checks, so one failing case does not hide the results of those after it.
        EXPECT_FALSE(Read(c.Bytes, &error)) << c.Name;
        EXPECT_NE(error.find(c.Reason), std::string::npos) << c.Name << ": " << error;
    }
}

// Only filled slots get an entry, so memory follows the strings present and not the declared
// lengths. Array 3 is one run of nulls and adds nothing; array 4 has 999999999 nulls and then a
// string, which lands in slot 999999999, counted from 0.
TEST(NrbfReader, ABillionNullSlotsCostNoMemory) {
    StreamBytes b = Start();
    b.Class(1, "Thing", {MemberDef::StrArray("a"), MemberDef::StrArray("b")}).Ref(3).Ref(4);
    b.StringArray(3, 0x7fffffff).Nulls(0x7fffffff);
    b.StringArray(4, 1000000000).Nulls(999999999).String(5, "last");
    b.End();
    std::string error;
    std::optional<platform::nrbf::Document> doc = Read(b.Data, &error);
    ASSERT_TRUE(doc) << error;
    EXPECT_EQ(doc->Entries.size(), 1u);
    EXPECT_EQ(doc->Entries[0].Slot, 999999999);
}

TEST(NrbfReader, TakesLegalFormsTheSaveWriterNeverUses) {
    // Booleans read any non-zero byte as true; BinaryArrays of strings and ArraySingleObject hold
    // strings too; an object can be referenced before and after it appears.
    StreamBytes b = Start();
    b.Class(1, "Thing",
            {MemberDef::Prim("flag", kBoolean), MemberDef::Sys("names", std::string(kStringList)),
             MemberDef::Sys("more", std::string(kStringList)), MemberDef::Str("again")});
    // The member values in order: the flag byte, lists 3 and 4, and string 7, which is referenced
    // here before its record has appeared.
    b.U8(0x7f).Ref(3).Ref(4).Ref(7);
    b.List(3, kStringList, MemberDef::StrArray("_items"), 5, 2, 0);
    // This list has a size of 1 while its array has three slots, so reading it must give one
    // string and ignore the two nulls behind it.
    b.List(4, kStringList, MemberDef{"_items", kObject, 0, {}, 0}, 6, 1, 0);
    // A one-dimensional array with id 5 and two slots: string 7 itself, then a reference back to
    // it, which is why names reads as one, one.
    b.U8(0x07).I32(5).U8(0).I32(1).I32(2).U8(kString).String(7, "one").Ref(7);
    b.U8(0x10).I32(6).I32(3).Ref(7).Nulls(2);
    b.End();
    std::string error;
    std::optional<platform::nrbf::Document> doc = Read(b.Data, &error);
    ASSERT_TRUE(doc) << error;
    platform::nrbf::RecordReader reader(*doc);
    std::optional<platform::nrbf::Fields> root = reader.Root("Thing");
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->Boolean("flag"));
    EXPECT_EQ(root->StringList("names"), (std::vector<std::string>{"one", "one"}));
    EXPECT_EQ(root->StringList("more"), (std::vector<std::string>{"one"}));
    EXPECT_EQ(root->String("again"), "one");
    // Checked last, so that it covers all the reads above.
    EXPECT_FALSE(reader.Failed()) << reader.Error();
}

// The stream itself is legal and small, so Read accepts it. The refusal comes later, when
// StringList would have to copy the text for each reference: it returns an empty list and leaves
// the reason in the reader's error.
TEST(NrbfReader, OneStringReferencedThousandsOfTimesIsNotMultipliedOut) {
    // 64 KiB of text behind 20000 references would be 1.3 GB of names.
    StreamBytes b = Start();
    b.Class(1, "Thing", {MemberDef::Sys("names", std::string(kStringList))}).Ref(3);
    b.List(3, kStringList, MemberDef::StrArray("_items"), 4, 20000, 0);
    b.StringArray(4, 20000).String(5, std::string(65536, 'n'));
    // Starts at 1 because the string record itself fills slot 0; the other 19999 slots refer to
    // it.
    for (int i = 1; i < 20000; ++i)
        b.Ref(5);
    b.End();
    std::optional<platform::nrbf::Document> doc = Read(b.Data);
    ASSERT_TRUE(doc);
    platform::nrbf::RecordReader reader(*doc);
    std::optional<platform::nrbf::Fields> root = reader.Root("Thing");
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->StringList("names").empty());
    EXPECT_NE(reader.Error().find("referenced far more often"), std::string::npos) << reader.Error();
}
