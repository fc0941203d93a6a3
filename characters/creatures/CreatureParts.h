// CreatureParts: small helpers the creatures share: finding a named part among an object's
// descendants, the late quarter turn of a model's armature, a creature's distance to the hero, and
// the flight of the zone 6 leader and his henchmen.
#pragma once

#include <string_view>

#include "platform/core/Object.h"

class BaseCharacter;

namespace CreatureParts {

// Whether the object's lower-cased name contains the word.
bool NameHas(const platform::Object& o, std::string_view word);

// The last descendant, in a depth-first walk, whose lower-cased name contains the word; none if
// no name does.
platform::Object* FindPart(platform::Object& root, std::string_view word);

// The model's armature faces a quarter turn off the character's forward; the animation poses it
// every frame and this turn, made after the pose, corrects it. Nothing happens without an armature.
void TurnArmature(platform::Object* armature);

// Metres from the object to the hero; 0 without a hero, so the sound plays at full volume.
float DistanceToHero(const platform::Object& o);

// Turns the character's agent on and sends it 70 units along world +Z, away from the fight.
void Flee(BaseCharacter* character);

}  // namespace CreatureParts
