// CharacterPortrait: a speaker's portrait picture, kept with the scene's data; nothing reads it in
// play (the dialog box shows the portrait camera's view instead).
#pragma once

#include <string>

#include "platform/core/TypeInfo.h"

struct CharacterPortrait {
    std::string Name;
    std::string CharacterName;
    std::string Sprite;

    static void Describe(platform::RecordInfo<CharacterPortrait>& t) {
        t.Field("Name", &CharacterPortrait::Name);
        t.Field("CharacterName", &CharacterPortrait::CharacterName);
        t.Field("Sprite", &CharacterPortrait::Sprite);
    }
};
