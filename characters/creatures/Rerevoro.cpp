/*
 * The dog does two unrelated things: a bark that schedules its own successor after a fresh random
 * delay, and a correction of his armature late in each frame. The first bark also waits for such a
 * delay, so dogs that start together soon bark apart.
 */
#include "characters/creatures/Rerevoro.h"

#include "characters/base/BaseCharacter.h"
#include "characters/creatures/CreatureParts.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameUtils.h"
#include "platform/core/Services.h"
#include "platform/navigation/NavAgent.h"

namespace {
constexpr int kBarkMin = 5, kBarkMax = 15;  // whole seconds, 5 to 14

float BarkDelay() {
    return static_cast<float>(platform::Random::Range(kBarkMin, kBarkMax));
}
}  // namespace

void Rerevoro::Describe(platform::TypeInfo<Rerevoro>& t) {
    t.Summary("The dog, beside his BaseCharacter.");
    t.Field("Armature", &Rerevoro::Armature);
    t.Method("Bark", &Rerevoro::Bark);
}

void Rerevoro::OnCreate() {
    BaseCharacter = GetComponent<::BaseCharacter>();
}

void Rerevoro::OnStart() {
    Schedule(&Rerevoro::Bark, BarkDelay());
}

void Rerevoro::Bark() {
    GameUtils::TriggerEvent(GameEvents::EnvironmentRerevoroBark, CreatureParts::DistanceToHero(GetObject()));
    Schedule(&Rerevoro::Bark, BarkDelay());
}

void Rerevoro::OnLateUpdate() {
    // This has to stay in the late update: the animation's pose would overwrite a turn made before
    // it. While the agent is missing or off, the armature is left as posed.
    auto* agent = GetComponent<platform::NavAgent>();
    if (agent && agent->Enabled()) CreatureParts::TurnArmature(Armature.Get());
}
