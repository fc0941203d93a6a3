// GameCam: the game camera on the main camera object. It orbits the current player character at an
// eased yaw angle and a zoom factor, looks at a point just above him, adds a decaying shake, and
// stands aside while a camera path or a level script moves the camera (AutoMove).
// Reads from the scene: radius, height, Speed, ZoomSlider, the audio source on its object.
// Offers: TargetAngle and AutoMove to write, the position behind the hero, ForceAngle, Shake, and
// the zoom steps for the slider and pinch.
#pragma once

#include "platform/core/TypeInfo.h"

class BaseCharacter;
namespace platform {
class AudioSource;
class Slider;
}  // namespace platform

class GameCam final : public platform::Component {
public:
    platform::Ref<BaseCharacter> targetCharacter;
    float radius = 10;
    float height = 10;
    float TargetAngle = 0;
    float Speed = 4;
    platform::Ref<platform::Slider> ZoomSlider;
    bool AutoMove = false;

    platform::Vec3 GetCharacterCamPosition() const;
    // Where the camera stands behind the character at this yaw, at the current zoom.
    platform::Vec3 CamPositionAt(float angle) const;
    void ForceAngle(float angle);
    void Shake();
    void ShakeReverse();
    void CheckTouches();
    void ZoomSliderCheck();

    // Read-outs of the ease, zoom and shake state.
    float CurrentAngle() const { return currentAngle; }
    float CurrentZoom() const { return currentZoom; }
    float TargetZoom() const { return targetZoom; }
    platform::Vec3 ShakeOffset() const { return shakeOffset; }
    int ShakeSign() const { return shakeReverse; }

    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

    static void Describe(platform::TypeInfo<GameCam>& t);

private:
    void setTargetZoom(float zoom);

    platform::Ref<platform::AudioSource> audioSource;
    float startAngle = 0;
    float currentAngle = 0;
    float tAngle = 0;
    float targetZoom = 1;
    float currentZoom = 1;
    float minZoom = 0.7f;
    float maxZoom = 1.4f;
    platform::Vec3 shakeOffset{0};
    int shakeReverse = 1;
};
