/*
 * Turns the hero's first step into a trigger volume into a scene change. OnTriggerEnter stores a
 * position, rotation and camera angle in GameManager's statics, raises the loading screen event
 * and schedules StartScene after StartDelaySeconds. StartScene then stops the hero, saves the game
 * state and gives SceneName to BlackOutScreen.
 */
#include "core/flow/SceneTrigger.h"

#include "characters/base/BaseCharacter.h"
#include "characters/hero/GameCam.h"
#include "core/events/GameEvents.h"
#include "core/flow/BlackOutScreen.h"
#include "core/flow/GameManager.h"
#include "core/flow/GameUtils.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

void SceneTrigger::Describe(platform::TypeInfo<SceneTrigger>& t) {
    t.Summary("A walk-in volume at a level's exit.");
    t.Field("TriggerType", &SceneTrigger::TriggerType);
    t.Field("SceneName", &SceneTrigger::SceneName);
    t.Field("StartDelaySeconds", &SceneTrigger::StartDelaySeconds);
    t.Field("ManuallySetCharacterPositionAfterLoad", &SceneTrigger::ManuallySetCharacterPositionAfterLoad);
    t.Field("ManualPosition", &SceneTrigger::ManualPosition);
    t.Field("ManualCameraAngle", &SceneTrigger::ManualCameraAngle);
    t.Field("ManualRotation", &SceneTrigger::ManualRotation);
    t.Field("Event", &SceneTrigger::Event);
    // A bound call to StartScene by name skips OnTriggerEnter, so it neither waits nor writes the
    // Starting values.
    t.Method("StartScene", &SceneTrigger::StartScene);
}

void SceneTrigger::OnCreate() {
    if (auto* mesh = GetComponent<platform::MeshRenderer>()) mesh->SetEnabled(false);
}

void SceneTrigger::OnTriggerEnter(platform::Collider& other) {
    // Nothing here clears triggered, so stepping out and back in during the delay cannot schedule
    // a second StartScene.
    if (triggered || !GameUtils::IsHero(other.GetObject())) return;
    triggered = true;
    // Without a current hero the Starting values stay as they were, but the scene change still
    // goes ahead.
    if (BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get()) {
        if (ManuallySetCharacterPositionAfterLoad) {
            GameManager::StartingCameraAngle = ManualCameraAngle;
            GameManager::StartingCharacterRotation = platform::math::Euler(ManualRotation);
            GameManager::StartingCharacterPosition = ManualPosition;
            platform::Log::Debug("CHARACTER POSITION: " + platform::math::ToString(ManualPosition));
        } else {
            platform::Transform& t = hero->GetTransform();
            GameManager::StartingCharacterPosition = t.Position();
            GameManager::StartingCharacterRotation = t.Rotation();
            platform::Camera* cam = platform::Camera::Main();
            // With no main camera, or no GameCam on it, StartingCameraAngle keeps its earlier
            // value.
            if (GameCam* gameCam = cam ? cam->GetComponent<GameCam>() : nullptr)
                GameManager::StartingCameraAngle = gameCam->TargetAngle;
        }
    }
    GameUtils::TriggerEvent(GameEvents::GameLoadingScreenShow);
    Schedule(&SceneTrigger::StartScene, StartDelaySeconds);
}

void SceneTrigger::StartScene() {
    if (BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get()) hero->CanMove = false;
    GameManager::SaveGameState();
    BlackOutScreen::FadeInActive(SceneName);
}
