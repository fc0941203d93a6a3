// The save records as bytes: each record is one MS-NRBF stream whose classes carry the record's
// type name and its member names and types in declaration order, in the shape the runtime's binary
// serializer gives them. Reading finds members by name, checks every type and refuses values
// no record could hold (null positions, unknown enumerators, null list items), then holds the values
// to the bounds of RecordChecks; a stream larger than its record kind's cap is refused unread.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/save/GameSettings.h"
#include "core/save/InventoryState.h"
#include "core/save/SaveState.h"
#include "core/save/SceneState.h"

class SaveCodec {
public:
    // The library that the streams name for the record types.
    static constexpr std::string_view kLibraryName =
        "Vovo, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

    static std::vector<uint8_t> Write(const SaveState& state, std::string_view library = kLibraryName);
    static std::vector<uint8_t> Write(const SceneState& state, std::string_view library = kLibraryName);
    static std::vector<uint8_t> Write(const InventoryState& state, std::string_view library = kLibraryName);
    static std::vector<uint8_t> Write(const GameSettings& settings, std::string_view library = kLibraryName);

    // None, with the reason in *error, when the bytes are no such record.
    static std::optional<SaveState> ReadSaveState(std::span<const uint8_t> bytes,
                                                  std::string* error = nullptr);
    static std::optional<SceneState> ReadSceneState(std::span<const uint8_t> bytes,
                                                    std::string* error = nullptr);
    static std::optional<InventoryState> ReadInventoryState(std::span<const uint8_t> bytes,
                                                            std::string* error = nullptr);
    static std::optional<GameSettings> ReadGameSettings(std::span<const uint8_t> bytes,
                                                        std::string* error = nullptr);

    // The scene and inventory records through the generic object graph. Write and the Read above go
    // straight between these records and their bytes (SceneStateCodec, InventoryStateCodec) and
    // give what these give; the Read above hands every stream not in our writer's exact shape,
    // damaged ones included, to these readers.
    static std::vector<uint8_t> WriteThroughGraph(const SceneState& state,
                                                  std::string_view library = kLibraryName);
    static std::optional<SceneState> ReadSceneStateThroughGraph(std::span<const uint8_t> bytes,
                                                                std::string* error = nullptr);
    static std::vector<uint8_t> WriteThroughGraph(const InventoryState& state,
                                                  std::string_view library = kLibraryName);
    static std::optional<InventoryState> ReadInventoryStateThroughGraph(std::span<const uint8_t> bytes,
                                                                        std::string* error = nullptr);
};
