// Builds MS-NRBF byte streams by hand, record by record, for tests that need streams our writer
// would never produce (other writers' choices, damage) or want the documented bytes spelled out.
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nrbftest {

// Member type bytes.
inline constexpr uint8_t kPrimitive = 0, kString = 1, kObject = 2, kSystemClass = 3, kClass = 4,
                         kStringArray = 6;
// Primitive type bytes.
inline constexpr uint8_t kBoolean = 1, kInt32 = 8, kSingle = 11;

// Runtime names as the sample streams spell them.
inline constexpr std::string_view kPeerLibrary =
    "NrbfPeer, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view kStringList =
    "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";
// The element's library is spelled inside the type name because List writes a system class record,
// which has no library id of its own.
inline std::string ListOf(std::string_view element, std::string_view library = kPeerLibrary) {
    return "System.Collections.Generic.List`1[[" + std::string(element) + ", " + std::string(library) + "]]";
}

// Which fields count depends on Type: Class writes Primitive, ClassName or Library only for the
// types that call for them. The factories below fill the rest with neutral values.
struct MemberDef {
    std::string Name;
    uint8_t Type = kPrimitive;
    uint8_t Primitive = 0;  // for kPrimitive
    std::string ClassName;  // for kSystemClass and kClass
    // The same default id as in Class and ClassArray, so a stream relying on the defaults needs a
    // Library(2) record.
    int32_t Library = 2;    // for kClass

    static MemberDef Prim(std::string name, uint8_t p) { return {std::move(name), kPrimitive, p, {}, 0}; }
    static MemberDef Str(std::string name) { return {std::move(name), kString, 0, {}, 0}; }
    static MemberDef Cls(std::string name, std::string cls, int32_t lib = 2) {
        return {std::move(name), kClass, 0, std::move(cls), lib};
    }
    static MemberDef Sys(std::string name, std::string cls) {
        return {std::move(name), kSystemClass, 0, std::move(cls), 0};
    }
    static MemberDef StrArray(std::string name) { return {std::move(name), kStringArray, 0, {}, 0}; }
};

// Each call appends to Data and returns the builder, so a chain reads in stream order. Ids, counts
// and record order are not checked: the caller keeps them consistent, or breaks them on purpose.
class StreamBytes {
public:
    std::vector<uint8_t> Data;

    StreamBytes& U8(uint8_t b) {
        Data.push_back(b);
        return *this;
    }
    StreamBytes& I32(int32_t v) {
        // Lowest byte first: 258 gives 02 01 00 00. Going through unsigned makes -1 come out as ff
        // ff ff ff.
        for (int i = 0; i < 4; ++i)
            Data.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        return *this;
    }
    // The bits are copied, not the number converted, so 1.0f gives 00 00 80 3f and -0.0f keeps its
    // sign.
    StreamBytes& F32(float f) { return I32(static_cast<int32_t>(std::bit_cast<uint32_t>(f))); }
    StreamBytes& Bool(bool b) { return U8(b ? 1 : 0); }
    // LengthPrefixedString.
    StreamBytes& Text(std::string_view s) {
        auto n = static_cast<uint32_t>(s.size());
        // Seven bits go into each byte, lowest first, and the top bit says that more follow. A
        // length of 300 gives ac 02; an empty text gives a single 00. The length counts bytes, not
        // characters.
        while (n >= 0x80) {
            Data.push_back(static_cast<uint8_t>(n | 0x80));
            n >>= 7;
        }
        Data.push_back(static_cast<uint8_t>(n));
        Data.insert(Data.end(), s.begin(), s.end());
        return *this;
    }

    // rootId has to be the id of the object meant as the root, wherever its record comes in the
    // stream.
    StreamBytes& Header(int32_t rootId = 1, int32_t major = 1, int32_t minor = 0) {
        return U8(0x00).I32(rootId).I32(-1).I32(major).I32(minor);
    }
    StreamBytes& Library(int32_t id, std::string_view name = kPeerLibrary) {
        return U8(0x0c).I32(id).Text(name);
    }
    // ClassWithMembersAndTypes (library >= 0) or SystemClassWithMembersAndTypes (library < 0); the
    // member values follow.
    StreamBytes& Class(int32_t id, std::string_view name, const std::vector<MemberDef>& members,
                       int32_t library = 2) {
        U8(library >= 0 ? 0x05 : 0x04).I32(id).Text(name).I32(static_cast<int32_t>(members.size()));
        // Names, types and extra type details are three separate runs, each in member order.
        // Mixing them per member would shift everything that follows.
        for (const MemberDef& m : members)
            Text(m.Name);
        for (const MemberDef& m : members)
            U8(m.Type);
        for (const MemberDef& m : members) {
            if (m.Type == kPrimitive) U8(m.Primitive);
            if (m.Type == kSystemClass || m.Type == kClass) Text(m.ClassName);
            if (m.Type == kClass) I32(m.Library);
        }
        if (library >= 0) I32(library);
        return *this;
    }
    // metadataId names an earlier class record. The values that follow must match that record's
    // members in number, order and type.
    StreamBytes& ClassWithId(int32_t id, int32_t metadataId) { return U8(0x01).I32(id).I32(metadataId); }
    // An enumeration boxed in place: full record, or ClassWithId when metadataId is given.
    StreamBytes& Enum(int32_t id, std::string_view enumClass, int32_t value, int32_t metadataId = 0) {
        // Zero stands for "no earlier record", so 0 cannot be used as a metadata id here.
        if (metadataId != 0) return ClassWithId(id, metadataId).I32(value);
        return Class(id, enumClass, {MemberDef::Prim("value__", kInt32)}).I32(value);
    }
    // List`1 with its three members' values.
    StreamBytes& List(int32_t id, std::string_view listType, const MemberDef& items, int32_t itemsId,
                      int32_t size, int32_t version) {
        // The array itself is not written: the caller adds a record with itemsId later. size is
        // the number of items in use and may be below that array's length.
        Class(id, listType, {items, MemberDef::Prim("_size", kInt32), MemberDef::Prim("_version", kInt32)},
              -1);
        return Ref(itemsId).I32(size).I32(version);
    }
    StreamBytes& String(int32_t id, std::string_view text) { return U8(0x06).I32(id).Text(text); }
    StreamBytes& Ref(int32_t id) { return U8(0x09).I32(id); }
    StreamBytes& Null() { return U8(0x0a); }
    // A run of 1 takes one byte, 2 to 255 take two, and 256 or more take five. Call it only for a
    // run of at least one, since 0 would still write a record.
    StreamBytes& Nulls(int32_t n) {
        if (n == 1) return Null();
        if (n < 256) return U8(0x0d).U8(static_cast<uint8_t>(n));
        return U8(0x0e).I32(n);
    }
    // length counts slots, not records: a null run of 3 fills three of them.
    StreamBytes& StringArray(int32_t id, int32_t length) { return U8(0x11).I32(id).I32(length); }
    StreamBytes& ClassArray(int32_t id, int32_t length, std::string_view cls, int32_t library = 2) {
        // The 0 and 1 declare a plain array of one dimension, so a single length follows and no
        // lower bounds.
        return U8(0x07).I32(id).U8(0).I32(1).I32(length).U8(kClass).Text(cls).I32(library);
    }
    StreamBytes& End() { return U8(0x0b); }
};

}  // namespace nrbftest
