// The inventory record's bytes made straight from the record and read straight back, without the
// object graph: the record is written at every save and at each vent found, and read by several
// parts of every level at its start.
//
// Write gives the very bytes the generic writer gives (SaveCodec::WriteThroughGraph). ReadExact
// takes only streams in exactly that shape: it fills the record while walking the bytes, and keeps
// it only if writing it again gives the same bytes. Anything else (a stream of another writer, a
// damaged file) gives none and goes to the generic reader, which accepts the variants and words the
// refusals. Accepted streams therefore read as the generic reader reads them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/save/InventoryState.h"

class InventoryStateCodec {
public:
    static std::vector<uint8_t> Write(const InventoryState& state, std::string_view library);
    static std::optional<InventoryState> ReadExact(std::span<const uint8_t> bytes);
};
