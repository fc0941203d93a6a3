/*
 * Fetches the character on the same object when it starts.
 */
#include "characters/students/MiloFerrant.h"

#include "characters/base/BaseCharacter.h"

void MiloFerrant::OnStart() {
    BaseCharacter = GetComponent<::BaseCharacter>();
}
