/*
 * Registers a speaker entry's two fields under the names scene data uses.
 */
#include "world/conversations/GameCharacter.h"

#include "characters/base/BaseCharacter.h"

void GameCharacter::Describe(platform::RecordInfo<GameCharacter>& t) {
    t.Field("Name", &GameCharacter::Name);
    t.Field("BaseCharacter", &GameCharacter::BaseCharacter);
}
