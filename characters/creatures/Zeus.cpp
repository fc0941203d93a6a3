/*
 * Passes the armature to the CreatureParts turn in each late update.
 */
#include "characters/creatures/Zeus.h"

#include "characters/creatures/CreatureParts.h"

void Zeus::OnLateUpdate() {
    CreatureParts::TurnArmature(Armature.Get());
}
