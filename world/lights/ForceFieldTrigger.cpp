/*
 * Works as a one-shot chain: start lowers the field, the hero's first entry schedules a delayed
 * call, and that call raises it. The field is looked up afresh at each use, so a scene without one
 * is passed over.
 */
#include "world/lights/ForceFieldTrigger.h"

#include "core/events/GameEvents.h"
#include "core/flow/GameManager.h"
#include "core/flow/GameUtils.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "world/lights/ForceField.h"

void ForceFieldTrigger::Describe(platform::TypeInfo<ForceFieldTrigger>& t) {
    t.Summary(
        "Lowers the scene's force field when it starts and raises it again, with the wall shown and its "
        "sound, Delay seconds after the hero first walks into its volume.");
    t.Field("Delay", &ForceFieldTrigger::Delay);
    t.Method("RaiseForceField", &ForceFieldTrigger::RaiseForceField);
}

void ForceFieldTrigger::OnStart() {
    if (auto* field = platform::FindObjectOfType<ForceField>()) field->Lower();
}

void ForceFieldTrigger::OnTriggerEnter(platform::Collider& other) {
    if (Triggered || !GameUtils::IsHero(other.GetObject())) return;
    // Set before scheduling and not cleared here, so walking in again neither restarts the delay
    // nor queues a second raise.
    Triggered = true;
    Schedule(&ForceFieldTrigger::RaiseForceField, Delay);
}

void ForceFieldTrigger::RaiseForceField() {
    if (auto* field = platform::FindObjectOfType<ForceField>()) field->Raise();
    if (GameManager* manager = GameManager::Current()) manager->ShowForceField();
    GameUtils::TriggerEvent(GameEvents::EnvironmentShieldGoingUp);
}
