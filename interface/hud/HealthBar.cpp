#include "interface/hud/HealthBar.h"

#include "characters/base/BaseCharacter.h"
#include "characters/hero/Vovo.h"
#include "platform/core/World.h"

void HealthBar::AddHeart() {
    NumHearts += 1;
    Vovo* hero = platform::FindObjectOfType<Vovo>();
    if (auto* character = hero ? hero->GetComponent<BaseCharacter>() : nullptr)
        character->Health = healthPerHeart * NumHearts;
}
