/*
 * Stores its character at creation so that the later flight order can hand it to Flee.
 */
#include "characters/creatures/PressureSuitGuy.h"

#include "characters/base/BaseCharacter.h"
#include "characters/creatures/CreatureParts.h"

void PressureSuitGuy::OnCreate() {
    BaseCharacter = GetComponent<::BaseCharacter>();
}

void PressureSuitGuy::HeadForTheHills() {
    CreatureParts::Flee(BaseCharacter.Get());
}
