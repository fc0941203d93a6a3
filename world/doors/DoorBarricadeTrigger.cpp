/*
 * Calls SetUp on its listed gates once, when the hero enters, and schedules a save of the game.
 */
#include "world/doors/DoorBarricadeTrigger.h"

#include "core/flow/GameManager.h"
#include "core/flow/GameUtils.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "world/doors/DoorBarricade.h"

namespace {
constexpr float kSaveDelay = 3;
}

void DoorBarricadeTrigger::Describe(platform::TypeInfo<DoorBarricadeTrigger>& t) {
    t.Summary(
        "A volume that raises its gates the first time the hero walks into it and saves the game 3 s later.");
    t.Field("DoorBarricades", &DoorBarricadeTrigger::DoorBarricades);
    t.Method("SaveGame", &DoorBarricadeTrigger::SaveGame);
}

void DoorBarricadeTrigger::OnCreate() {
    // Hides the mesh only; the object stays active, so the volume can still be entered.
    if (auto* r = GetComponent<platform::MeshRenderer>()) r->SetEnabled(false);
}

void DoorBarricadeTrigger::OnTriggerEnter(platform::Collider& other) {
    if (triggered || !GameUtils::IsHero(other.GetObject())) return;
    // Set before the gates are raised, so a later entry neither raises them again nor schedules a
    // second save.
    triggered = true;
    for (auto& gate : DoorBarricades) {
        if (!gate) continue;
        gate->SetUp();
        platform::Log::Debug("Setting up barricade " + gate->GetObject().Name());
    }
    // Leaves the gates time to settle: their doors lock after 0.1 s and a fully sunk gate rises in
    // about 1.2 s.
    Schedule(&DoorBarricadeTrigger::SaveGame, kSaveDelay);
}

void DoorBarricadeTrigger::SaveGame() {
    GameManager::SaveGameState();
}
