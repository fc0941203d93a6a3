// GameCharacter: one entry of the speaker table, set in the scene: a speaker name as the lines use
// it and the character in the scene who speaks under it (may be empty).
#pragma once

#include <string>

#include "platform/core/TypeInfo.h"

class BaseCharacter;

struct GameCharacter {
    std::string Name;
    platform::Ref<::BaseCharacter> BaseCharacter;

    static void Describe(platform::RecordInfo<GameCharacter>& t);
};
