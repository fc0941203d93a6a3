// Re-serializes a read document the way other writers may: every choice that the runtime's
// serializer reads back to the same objects (ids, metadata, null runs, capacities, nesting, order).
// Our reader has to give the same records for all of them. Independent of the production writer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/nrbf/Document.h"

namespace nrbftest {

struct Variant {
    std::string Name;
    int32_t FirstId = 1;  // the k-th new object takes FirstId + k * IdStep
    int32_t IdStep = 1;
    bool PositiveEnumIds = false;
    bool InlineRecords = false;        // nested records in place in their member or slot
    bool LibraryBeforeInline = false;  // a new library record right before each in-place record
    bool FullMetadataEveryTime = false;
    enum class NullRuns { Serializer, OneEach, AlwaysMultiple } Nulls = NullRuns::Serializer;
    bool ExactCapacity = false;  // item arrays only as long as the list
    bool SpareItems = false;     // slots past the list's size filled with unrelated items
    int32_t Version = -1;        // every list's _version, when not negative
    bool ArrayPerList = false;   // no array shared between lists
    bool RootLast = false;       // the root after its nested objects
    bool BooleanTwo = false;     // true written as 02
    bool ReversedMembers = false;
    bool ExtraMember = false;  // an unknown Int32 member in every record class
    bool TrailingBytes = false;
    int32_t HeaderId = -1;
    std::string_view Library = "Other";
};

std::vector<uint8_t> WriteVariant(const platform::nrbf::Document& doc, const Variant& variant);

}  // namespace nrbftest
