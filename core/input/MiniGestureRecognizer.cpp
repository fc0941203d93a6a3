/*
 * Each frame feeds moving fingers, or the held mouse as finger 0, into one check that keeps its
 * state per finger id. The first check of an id only stores the starting point; later ones measure
 * travel from there until a swipe is sent. Releasing everything clears the flags, which lets the
 * next gesture begin.
 */
#include "core/input/MiniGestureRecognizer.h"

#include <cmath>

using platform::Input;
using platform::Touch;
using platform::Vec2;

platform::Event<SwipeDirection> MiniGestureRecognizer::Swipe;

// The longer axis wins and a tie counts as vertical: (-50, 20) gives Left, (30, 30) gives Up.
SwipeDirection MiniGestureRecognizer::DirectionOf(Vec2 travel) {
    if (std::fabs(travel.x) > std::fabs(travel.y))
        return travel.x > 0 ? SwipeDirection::Right : SwipeDirection::Left;
    return travel.y > 0 ? SwipeDirection::Up : SwipeDirection::Down;
}

void MiniGestureRecognizer::OnUpdate() {
    const bool touch = Input::TouchSupported();
    const bool present = touch ? Input::TouchCount() > 0 : Input::GetMouseButton();
    if (!present) {
        swiping.clear();
        eventSent.clear();
        return;
    }
    if (touch) {
        for (const Touch& t : Input::Touches())
            if (t.DeltaPosition != Vec2(0)) CheckTouch(t);
    } else {
        CheckTouch(Touch{0, Vec2(0), Vec2(0), platform::TouchPhase::Began});
    }
}

void MiniGestureRecognizer::CheckTouch(const Touch& touch) {
    const int id = touch.FingerId;
    const bool hasTouch = Input::TouchSupported();
    auto sw = swiping.find(id);
    if (sw == swiping.end() || !sw->second) {
        swiping[id] = true;
        // The gesture starts where this finger is now. (Looking the finger up by its id used as a
        // list index would start it at the origin once an earlier finger lifts, and fire at once.)
        lastPositions[id] = hasTouch ? touch.Position : Vec2(0);
        lastMousePosition = Input::MousePosition();
        return;
    }
    if (auto sent = eventSent.find(id); sent != eventSent.end() && sent->second) return;
    // Leaving before the sent flag is set means a listener that joins in mid-drag can still
    // receive this swipe.
    if (Swipe.Empty()) return;
    Vec2 travel(0);
    if (hasTouch) {
        auto start = lastPositions.find(id);
        if (start != lastPositions.end()) travel = touch.Position - start->second;
    }
    Vec2 mouseTravel = Input::MousePosition() - lastMousePosition;
    // The comparison is strict: with the default of 40, a travel of exactly 40 does not fire yet.
    if (hasTouch && glm::length(travel) > minSwipeDistance) {
        eventSent[id] = true;
        Swipe.Invoke(DirectionOf(travel));
    } else if (!hasTouch && glm::length(mouseTravel) > minSwipeDistance) {
        eventSent[id] = true;
        Swipe.Invoke(DirectionOf(mouseTravel));
    }
}

void MiniGestureRecognizer::OnDestroy() {
    // The event is static, so this drops the listeners for all recognizers, and they must
    // subscribe again afterwards.
    Swipe.Clear();
}
