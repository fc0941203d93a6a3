/*
 * Looks up the character at creation and, when told, passes it to the shared Flee.
 */
#include "characters/creatures/DrZadara.h"

#include "characters/base/BaseCharacter.h"
#include "characters/creatures/CreatureParts.h"

void DrZadara::OnCreate() {
    BaseCharacter = GetComponent<::BaseCharacter>();
}

void DrZadara::HeadForTheHills() {
    CreatureParts::Flee(BaseCharacter.Get());
}
