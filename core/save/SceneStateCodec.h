// The scene record's bytes made straight from the record and read straight back, without the object
// graph: a level's record of hundreds of characters and names is written at every checkpoint and
// read at every level start.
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

#include "core/save/SceneState.h"

class SceneStateCodec {
public:
    static std::vector<uint8_t> Write(const SceneState& state, std::string_view library);
    static std::optional<SceneState> ReadExact(std::span<const uint8_t> bytes);
};
