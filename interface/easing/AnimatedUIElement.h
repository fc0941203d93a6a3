// AnimatedUIElement: eases an interface element's position and local scale toward targets that
// controllers set, one linear tween per change. Slides are relative to the current target and
// measured in the element's width or height, taken once when it starts, so hides and shows pair up.
// Positions are eased in the element's anchored position (canvas units; the local position without
// a parent rectangle): an element rides along with a parent that moves, and keeps to its anchor
// when the screen changes size. Targets are given and read as world positions.
// Reads from the scene: SpeedPos, SpeedScale, HideOnStart; the RectTransform on its object.
// Offers: the slides, ScaleUp/ScaleDown, SetTargetPosition, Width and Height.
#pragma once

#include "platform/core/TypeInfo.h"

namespace platform {
class RectTransform;
}

class AnimatedUIElement final : public platform::Component {
public:
    float SpeedPos = 2;    // tween progress per second; 0 turns position easing off
    float SpeedScale = 2;  // the same for scale; 0 also turns HideOnStart off
    bool HideOnStart = false;

    float Width() const { return width; }
    void SetWidth(float w) { width = w; }
    float Height() const { return height; }
    void SetHeight(float h) { height = h; }

    void SlideRight(float widthMult);
    void SlideLeft(float widthMult);
    void SlideUp(float heightMult);
    void SlideDown(float heightMult);
    void ScaleDown();
    void ScaleDown(bool instant);
    void ScaleUp();
    void ScaleUp(bool instant);
    void SetTargetPosition(const platform::Vec3& pos);
    platform::Vec3 GetTargetPosition() const;
    platform::Vec3 TargetScale() const { return targetScale; }
    platform::Vec3 OriginalScale() const { return originalScale; }

    void OnStart() override;
    void OnUpdate() override;

    static void Describe(platform::TypeInfo<AnimatedUIElement>& t);

private:
    // The element's place in the space its position tweens run in, and back.
    platform::Vec3 Place() const;
    void SetPlace(const platform::Vec3& p);
    platform::Vec3 PlaceToWorld(const platform::Vec3& p) const;
    platform::Vec3 WorldToPlace(const platform::Vec3& world) const;

    float width = 0;  // measured in world units at start
    float height = 0;
    float slideWidth = 0;  // the same, in the tween space
    float slideHeight = 0;
    platform::Ref<platform::RectTransform> elementRect;
    platform::Vec3 targetPosition{0};  // in the tween space
    platform::Vec3 startPosition{0};
    platform::Vec3 targetScale{1};
    platform::Vec3 startScale{1};
    platform::Vec3 originalScale{1};
    platform::Vec3 seenLocal{0};  // the local position at the last reading of the place
    platform::Vec3 seenPlace{0};
    bool seen = false;
    float tPos = 0;
    float tScale = 0;
};
