/*
 * Looks up the character beside the kid once, at creation.
 */
#include "characters/kids/Kid.h"

#include "characters/base/BaseCharacter.h"

void Kid::OnCreate() {
    BaseCharacter = GetComponent<::BaseCharacter>();
}
