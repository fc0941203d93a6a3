/*
 * Starts a camera path once, whether the hero walks in or other code calls Trigger. OnTriggerEnter
 * switches the collider off and hands over to Trigger, which checks the path, sets the game camera
 * aside, plays the path and schedules StopVovo. They share the triggered flag, which Disable sets
 * to block a start and Reset clears.
 */
#include "world/triggers/CameraPathTrigger.h"

#include "characters/base/BaseCharacter.h"
#include "characters/hero/GameCam.h"
#include "core/flow/GameManager.h"
#include "core/flow/GameUtils.h"
#include "platform/camerapath/CameraPathAnimator.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace {
constexpr float kStopHeroDelay = 0.01f;
}

void CameraPathTrigger::Describe(platform::TypeInfo<CameraPathTrigger>& t) {
    t.Summary(
        "A volume that starts a cut scene the first time the hero walks into it: the game camera stands "
        "aside, the camera path plays and the hero stops.");
    t.Field("CameraPath", &CameraPathTrigger::CameraPath);
    t.Field("triggered", &CameraPathTrigger::triggered);
    t.Method("Trigger", &CameraPathTrigger::Trigger);
    t.Method("Disable", &CameraPathTrigger::Disable);
    t.Method("Reset", &CameraPathTrigger::Reset);
    t.Method("StopVovo", &CameraPathTrigger::StopVovo);
}

void CameraPathTrigger::OnCreate() {
    if (auto* mesh = GetComponent<platform::MeshRenderer>()) mesh->SetEnabled(false);
}

void CameraPathTrigger::OnTriggerEnter(platform::Collider& other) {
    if (triggered || !GameUtils::IsHero(other.GetObject())) return;
    if (auto* collider = GetComponent<platform::Collider>()) collider->SetEnabled(false);
    // The flag must still be false here: Trigger sets it itself and returns at once when it is
    // already true.
    Trigger();
}

void CameraPathTrigger::Trigger() {
    if (triggered) return;
    // Set before the path is looked up, so a trigger without one logs its error once and stays
    // spent until Reset.
    triggered = true;
    platform::Object* path = CameraPath.Get();
    auto* animator = path ? path->GetComponent<platform::CameraPathAnimator>() : nullptr;
    // Without its path nothing would ever hand the camera and the hero back: leave them be.
    if (!animator) {
        platform::Log::Error("Camera path trigger " + GetObject().Name() + ": no camera path to play");
        return;
    }
    if (platform::Camera* main = platform::Camera::Main())
        if (GameCam* cam = main->GetComponent<GameCam>()) cam->AutoMove = true;
    animator->Play();
    Schedule(&CameraPathTrigger::StopVovo, kStopHeroDelay);
}

void CameraPathTrigger::StopVovo() {
    // The hero is looked up when the delay ends, so whoever is current then is stopped.
    if (BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get()) hero->CanMove = false;
}
