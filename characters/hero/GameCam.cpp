/*
 * Places the camera in two stages: the update sets its position from angle, zoom and shake, and
 * the late update turns it towards the character. Angle and zoom each have a target that others
 * write and a current value that follows it over several frames. The shake is laid on top of a
 * position computed anew each frame, so it never builds up. AutoMove suspends only the writes to
 * the transform; angle, zoom and shake keep advancing, so the camera resumes from up-to-date
 * values.
 */
#include "characters/hero/GameCam.h"

#include <algorithm>
#include <cmath>

#include "characters/base/BaseCharacter.h"
#include "core/flow/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/ui/Slider.h"

using platform::Vec3;

namespace {
constexpr float kShakeStrength = 0.4f;
constexpr float kShakeFlipSeconds = 0.05f;
constexpr float kShakeFade = 4;
constexpr float kShakeRest = 0.001f;
constexpr float kZoomRate = 2;
constexpr float kZoomRest = 0.001f;
constexpr float kEaseExponent = 0.75f;
constexpr float kPinchGain = -15;
const Vec3 kLookAbove(0, 1, 0);
}  // namespace

void GameCam::Describe(platform::TypeInfo<GameCam>& t) {
    t.Summary("The game camera on the main camera object.");
    t.Field("targetCharacter", &GameCam::targetCharacter);
    t.Field("radius", &GameCam::radius);
    t.Field("height", &GameCam::height);
    t.Field("TargetAngle", &GameCam::TargetAngle);
    t.Field("Speed", &GameCam::Speed);
    t.Field("ZoomSlider", &GameCam::ZoomSlider);
    t.Field("AutoMove", &GameCam::AutoMove);
    t.Method("ForceAngle", &GameCam::ForceAngle);
    t.Method("Shake", &GameCam::Shake);
    t.Method("ShakeReverse", &GameCam::ShakeReverse);
    t.Method("CheckTouches", &GameCam::CheckTouches);
    t.Method("ZoomSliderCheck", &GameCam::ZoomSliderCheck);
}

void GameCam::OnStart() {
    audioSource = GetComponent<platform::AudioSource>();
}

Vec3 GameCam::GetCharacterCamPosition() const {
    return CamPositionAt(currentAngle);
}

Vec3 GameCam::CamPositionAt(float angle) const {
    // Without a character to orbit the camera stays where it is.
    BaseCharacter* target = targetCharacter.Get();
    if (!target) return GetTransform().Position();
    // Dividing by the zoom brings the camera closer as the zoom grows: with height and radius 10,
    // each is about 7.1 at zoom 1.4 and about 14.3 at 0.7.
    Vec3 offset = platform::math::AngleAxis(angle, {0, 1, 0}) * Vec3(0, height, radius);
    return target->GetTransform().Position() + offset / currentZoom;
}

// Jumps without easing. The angle is rewritten as the equivalent one nearest to the current yaw,
// so 10 requested at 350 becomes 370. Start, current and target must all get the same value, or
// the update would begin an ease.
void GameCam::ForceAngle(float angle) {
    float nearest = currentAngle + platform::math::DeltaAngle(currentAngle, angle);
    startAngle = nearest;
    currentAngle = nearest;
    TargetAngle = nearest;
}

void GameCam::Shake() {
    shakeOffset = platform::math::Right() * kShakeStrength;
    // Flips the sign every 0.05 s until the update finds the offset faded out and cancels the
    // step.
    ScheduleRepeating(&GameCam::ShakeReverse, kShakeFlipSeconds, kShakeFlipSeconds);
}

void GameCam::ShakeReverse() {
    shakeReverse = -shakeReverse;
}

void GameCam::OnUpdate() {
    float dt = platform::Time::DeltaTime();
    platform::Transform& t = GetTransform();

    bool picked = false;
    // The frame that picks a character does no orbiting or shaking; these begin on the next one.
    // While there is no hero this repeats every frame, and only the zoom advances.
    if (!targetCharacter) {
        targetCharacter = GameManager::CurrentPlayerCharacter;
        picked = true;
    }
    if (!picked) {
        if (TargetAngle != startAngle) {
            // Progress runs from 0 to 1 in 1 / Speed seconds, 0.25 s at the default 4. The
            // exponent below 1 makes the turn fast at first: at half the time about 59% of it is
            // done.
            tAngle = std::clamp(tAngle + Speed * dt, 0.0f, 1.0f);
            float eased = std::pow(tAngle, kEaseExponent);
            currentAngle = startAngle + platform::math::DeltaAngle(startAngle, TargetAngle) * eased;
            if (tAngle >= 1) {
                // Copies the exact target, so that the inequality test above fails from now on and
                // the ease ends.
                currentAngle = startAngle = TargetAngle;
                tAngle = 0;
            }
        } else {
            startAngle = currentAngle;
        }

        Vec3 shake(0);
        if (platform::math::Magnitude(shakeOffset) > kShakeRest) {
            shake = t.InverseTransformDirection(shakeOffset) * static_cast<float>(shakeReverse);
            // The fade depends on the frame time: at 0.02 s a frame keeps 92% of the offset. The
            // clamp stops a frame longer than 0.25 s from reversing it.
            shakeOffset *= 1 - std::clamp(kShakeFade * dt, 0.0f, 1.0f);
        } else {
            shakeOffset = Vec3(0);
            Cancel(&GameCam::ShakeReverse);
        }

        if (!AutoMove) {
            t.SetPosition(GetCharacterCamPosition());
            // The displacement is in the camera's own axes, so the shake stays along world right.
            t.Translate(shake, platform::Space::Self);
        }
    }

    if (std::fabs(targetZoom - currentZoom) > kZoomRest)
        currentZoom = platform::math::MoveTowards(currentZoom, targetZoom, kZoomRate * dt);
    else
        currentZoom = targetZoom;
}

void GameCam::OnLateUpdate() {
    if (BaseCharacter* target = targetCharacter.Get(); target && !AutoMove)
        GetTransform().LookAt(target->GetTransform().Position() + kLookAbove);
}

void GameCam::CheckTouches() {
    const auto& touches = platform::Input::Touches();
    if (touches.size() != 2) return;
    platform::Vec2 before0 = touches[0].Position - touches[0].DeltaPosition;
    platform::Vec2 before1 = touches[1].Position - touches[1].DeltaPosition;
    float d0 = glm::distance(before0, before1);
    float d1 = glm::distance(touches[0].Position, touches[1].Position);
    float width = static_cast<float>(platform::Screen::Width());
    if (width <= 0) return;
    // Spreading the fingers makes d0 - d1 negative and the negative gain turns that into a closer
    // zoom: a spread of 2% of the screen width adds 0.3.
    setTargetZoom(targetZoom + (d0 - d1) / width * kPinchGain);
    // Set without notification, so that moving the slider here does not come back as a slider
    // change.
    if (ZoomSlider) ZoomSlider->SetValueWithoutNotify(targetZoom);
}

void GameCam::ZoomSliderCheck() {
    if (ZoomSlider) setTargetZoom(ZoomSlider->Value());
}

void GameCam::setTargetZoom(float zoom) {
    targetZoom = std::clamp(zoom, minZoom, maxZoom);
}
