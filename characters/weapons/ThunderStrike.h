// The thunder strike that the hero's scepter and Agamemnon's share: a flash and a camera shake at a
// point ahead of and beside the striker, and a blow to every character of the other side within 5
// units of it, once per collider reached (no area test).
#pragma once

#include "platform/core/Math.h"

class BaseCharacter;
namespace platform {
class ParticleEffect;
}

void ThunderStrike(BaseCharacter& striker, platform::ParticleEffect* effect, float ahead, float right);
