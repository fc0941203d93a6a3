// CharacterState: one character of a scene record, as saved and restored with the scene.
#pragma once

#include <optional>
#include <string>

#include "core/save/SVector3.h"

class CharacterState {
public:
    std::string CharacterName;  // the character's hierarchy name
    SVector3 Position;
    SVector3 Rotation;  // Euler angles in degrees
    // The navigation agent's destination; none in the entries made at a death.
    std::optional<SVector3> Destination;
    int Health = 0;

    bool operator==(const CharacterState&) const = default;
};
