/*
 * Show and HideAll only set isShowing and pick a target position; OnUpdate hands both to the
 * approach, which moves the transform a step per frame. The two positions are worked out once in
 * OnCreate from where the scene placed the prompt, so OnCreate has to run before either call. Both
 * a known vent and the OK button end in the level map's vent screen.
 */
#include "interface/hud/OkPrompt.h"

#include "characters/base/BaseCharacter.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameManager.h"
#include "core/flow/GameUtils.h"
#include "interface/map/LevelMap.h"
#include "platform/core/Math.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "world/doors/Door.h"

namespace {
// Does nothing in a scene without a LevelMap. The map itself is shown first, then its vent page.
void OpenVentScreen() {
    if (LevelMap* map = platform::FindObjectOfType<LevelMap>()) {
        map->Show();
        map->ShowVentUI();
    }
}
}  // namespace

void OkPrompt::Describe(platform::TypeInfo<OkPrompt>& t) {
    t.Summary("The prompt shown when the hero finds an air vent.");
    t.Field("ventMeshFilter", &OkPrompt::ventMeshFilter);
    t.Method("Show", &OkPrompt::Show, true);
    t.Method("HideAll", &OkPrompt::HideAll, true);
    t.Method("OkPress", &OkPrompt::OkPress);
}

// The hidden place lies 20 above the shown one along the prompt's own up, in its parent's space.
void OkPrompt::OnCreate() {
    platform::Transform& tr = GetTransform();
    approach.enabledPosition = tr.LocalPosition();
    approach.disabledPosition =
        approach.enabledPosition + tr.LocalRotation() * platform::Vec3(0, 1, 0) * 20.0f;
    approach.targetPosition = approach.enabledPosition;
}

void OkPrompt::OnStart() {
    // Starts hidden without the menu tick event, since no button was pressed.
    HideAll(false);
    for (Door* door : platform::FindObjectsOfType<Door>()) {
        // The first door flagged Teleport supplies the mesh, and the search ends there even if
        // that door has no grate.
        if (!door->Teleport) continue;
        platform::MeshRenderer* grate = door->GetObject().GetComponentInChildren<platform::MeshRenderer>();
        if (grate && ventMeshFilter) ventMeshFilter->SetMesh(grate->Mesh());
        break;
    }
}

void OkPrompt::OnUpdate() {
    approach.isShowing = isShowing;
    approach.Step(GetTransform(), platform::Time::DeltaTime());
}

void OkPrompt::Show(bool newVent) {
    BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get();
    // A dead hero gets neither the prompt nor the vent screen; with no current hero the call goes
    // on.
    if (hero && hero->Dead) return;
    if (newVent) {
        isShowing = true;
        approach.targetPosition = approach.enabledPosition;
        GameUtils::TriggerEvent(GameEvents::EnvironmentVentDiscovered);
    } else {
        OpenVentScreen();
    }
}

void OkPrompt::HideAll(bool triggerEvent) {
    isShowing = false;
    approach.targetPosition = approach.disabledPosition;
    if (triggerEvent) GameUtils::TriggerEvent(GameEvents::MenusMenuTick);
}

void OkPrompt::OkPress() {
    // The prompt is sent away first, with the menu tick, so it is already leaving when the vent
    // screen opens.
    HideAll(true);
    OpenVentScreen();
}
