/*
 * Gives a developer scene its starting weapons and runs its bound calls on timers. OnCreate does
 * the seeding, and OnStart books the two runners, which go through their lists in order. The two
 * halves share nothing but the fields set in the scene.
 */
#include "flow/diagnostics/DeveloperSceneScript.h"

#include <stdexcept>

#include "core/save/InventoryState.h"
#include "interface/hud/HealthBar.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

void DeveloperSceneScript::Describe(platform::TypeInfo<DeveloperSceneScript>& t) {
    t.Summary("What a developer test scene does by itself, set up as scene data.");
    t.Field("UnlockSword", &DeveloperSceneScript::UnlockSword);
    t.Field("UnlockScepter", &DeveloperSceneScript::UnlockScepter);
    t.Field("UnlockSlingshot", &DeveloperSceneScript::UnlockSlingshot);
    t.Field("UnlockDuveru", &DeveloperSceneScript::UnlockDuveru);
    t.Field("StartDelay", &DeveloperSceneScript::StartDelay);
    t.Field("StartCalls", &DeveloperSceneScript::StartCalls);
    t.Field("RepeatPeriod", &DeveloperSceneScript::RepeatPeriod);
    t.Field("RepeatCalls", &DeveloperSceneScript::RepeatCalls);
    t.Method("RunStartCalls", &DeveloperSceneScript::RunStartCalls);
    t.Method("RunRepeatCalls", &DeveloperSceneScript::RunRepeatCalls);
}

// Creation comes before every start, so the pad finds the record when it starts.
void DeveloperSceneScript::OnCreate() {
    // With no unlock flag set, the inventory record is neither read nor written.
    if (UnlockSword || UnlockScepter || UnlockSlingshot || UnlockDuveru) SeedInventoryRecord();
}

void DeveloperSceneScript::OnStart() {
    Schedule(&DeveloperSceneScript::RunStartCalls, StartDelay);
    // Repeats count from the start calls: a delay of 0.5 and a period of 2 give runs at 2.5, 4.5
    // and so on. A zero or negative period books nothing.
    if (RepeatPeriod > 0)
        ScheduleRepeating(&DeveloperSceneScript::RunRepeatCalls, StartDelay + RepeatPeriod, RepeatPeriod);
}

void DeveloperSceneScript::SeedInventoryRecord() {
    if (InventoryState::LoadInventoryState()) {
        platform::Log::Debug("An inventory record exists; the developer scene keeps its weapons");
        return;
    }
    InventoryState seed;
    // The seed becomes the whole inventory record, so it needs a heart count as well as the
    // weapons.
    seed.NumberOfHearts = HealthBar::NumHearts;
    seed.UnlockedSword = UnlockSword;
    seed.UnlockedScepter = UnlockScepter;
    seed.UnlockedSlingshot = UnlockSlingshot;
    seed.UnlockedDuveru = UnlockDuveru;
    // A runtime error while writing costs only the seeded weapons; creation carries on.
    try {
        InventoryState::SaveInventoryState(seed);
    } catch (const std::runtime_error& e) {
        platform::Log::Warning(std::string("The developer scene could not seed the inventory record: ") +
                               e.what());
    }
}

// A call that fails is logged and the others still run.
void DeveloperSceneScript::RunStartCalls() {
    for (const platform::MethodBinding& call : StartCalls)
        platform::World::Call(*this, "RunStartCalls", [&] { call.Invoke(); });
}

void DeveloperSceneScript::RunRepeatCalls() {
    for (const platform::MethodBinding& call : RepeatCalls)
        platform::World::Call(*this, "RunRepeatCalls", [&] { call.Invoke(); });
}
