// MiniGestureRecognizer: turns finger drags (or mouse drags where there is no touch input) into at
// most one swipe per finger and gesture, in one of four directions, announced through the static
// Swipe event. The game manager listens to turn the camera.
#pragma once

#include <map>

#include "platform/core/Event.h"
#include "platform/core/Input.h"
#include "platform/core/TypeInfo.h"

enum class SwipeDirection { Up = 0, Down = 1, Right = 2, Left = 3 };

inline std::span<const platform::EnumEntry<SwipeDirection>> EnumEntries(SwipeDirection) {
    static constexpr platform::EnumEntry<SwipeDirection> kEntries[] = {{SwipeDirection::Up, "Up"},
                                                                       {SwipeDirection::Down, "Down"},
                                                                       {SwipeDirection::Right, "Right"},
                                                                       {SwipeDirection::Left, "Left"}};
    return kEntries;
}

class MiniGestureRecognizer final : public platform::Component {
public:
    static platform::Event<SwipeDirection> Swipe;
    static void ResetStatics() { Swipe.Clear(); }

    float minSwipeDistance = 40;

    void OnUpdate() override;
    void OnDestroy() override;
    void CheckTouch(const platform::Touch& touch);

    static void Describe(platform::TypeInfo<MiniGestureRecognizer>& t) {
        t.Summary(
            "Turns finger drags (or mouse drags where there is no touch input) into at most one swipe per "
            "finger and gesture, in one of four directions, announced through the static Swipe event.");
        t.Field("minSwipeDistance", &MiniGestureRecognizer::minSwipeDistance);
    }

private:
    static SwipeDirection DirectionOf(platform::Vec2 travel);

    std::map<int, platform::Vec2> lastPositions;
    std::map<int, bool> eventSent;
    std::map<int, bool> swiping;
    platform::Vec2 lastMousePosition{0};
};
