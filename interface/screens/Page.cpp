/*
 * Turns a notebook leaf between its closed and open angles and switches the controls beneath it on
 * or off. The open flag chooses the target and OnUpdate moves a step toward it each frame, so a
 * caller only sets the flag, or uses ForceClose to skip the swing. The controls are gathered once,
 * by whichever of OnStart, DisableButtons and EnableButtons runs first.
 */
#include "interface/screens/Page.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIRaycaster.h"

using platform::Vec3;

namespace {

// An angle in degrees as the signed turn from 0, in (-180, 180].
float Signed(float degrees) {
    // The remainder keeps the sign of its input, so both corrections are needed: 350 becomes -10,
    // -190 becomes 170, and -180 becomes 180.
    float a = std::fmod(degrees, 360.0f);
    if (a > 180) a -= 360;
    if (a <= -180) a += 360;
    return a;
}

// A step of the law, never longer than the gap itself.
float Step(float gap, float speed, float dt) {
    // The step is proportional to the gap, so the leaf slows as it arrives. With speed 850 and a
    // frame of 0.02 s, a gap of 180 gives 17 degrees and a gap of 90 gives 8.5. A frame of 0.5 s
    // would give 425 for the first gap, which the clamp cuts to 180.
    float step = gap * speed * dt / 180;
    return std::clamp(step, -std::fabs(gap), std::fabs(gap));
}

// Hides the control's object as well as blocking its input; a control that no longer exists is
// skipped.
template <class T>
void SetControl(T* control, bool on) {
    if (!control) return;
    control->SetInteractable(on);
    control->GetObject().SetActive(on);
}

}  // namespace

void Page::Describe(platform::TypeInfo<Page>& t) {
    t.Summary("One leaf of the notebook.");
    t.Field("open", &Page::open);
    t.Field("openAngle", &Page::openAngle);
    t.Field("closedAngle", &Page::closedAngle);
    t.Field("speed", &Page::speed);
    t.Method("ForceClose", &Page::ForceClose);
}

void Page::Collect() {
    // A second pass would append every control to the lists again.
    if (collected) return;
    collected = true;
    platform::Object& o = GetObject();
    for (auto* b : o.GetComponentsInChildren<platform::Button>(true))
        buttons.emplace_back(b);
    for (auto* s : o.GetComponentsInChildren<platform::Toggle>(true))
        toggles.emplace_back(s);
    for (auto* r : o.GetComponentsInChildren<platform::UIRaycaster>(true))
        rayCasters.emplace_back(r);
    for (auto* s : o.GetComponentsInChildren<platform::Slider>(true))
        sliders.emplace_back(s);
}

void Page::OnStart() {
    Collect();
    SetYAngle(closedAngle);
}

void Page::SetYAngle(float y) {
    Vec3 e = GetTransform().LocalEulerAngles();
    GetTransform().SetLocalEulerAngles({e.x, y, e.z});
}

// Closing turns the short way round toward 0.
void Page::OnUpdate() {
    float dt = platform::Time::DeltaTime();
    float y = GetTransform().LocalEulerAngles().y;
    if (open) {
        float gap = openAngle - y;
        // Steps that shrink with the gap would only creep toward the target, so the last tenth of
        // a degree is set outright.
        if (std::fabs(gap) > 0.1f)
            GetTransform().Rotate(Vec3(0, 1, 0), Step(gap, speed, dt));
        else
            SetYAngle(openAngle);
    } else {
        // At 350 the signed turn is -10, so the leaf goes on 10 degrees to the full circle and not
        // 350 degrees back.
        float turned = Signed(y);
        if (std::fabs(turned) > closedAngle + 0.1f)
            GetTransform().Rotate(Vec3(0, 1, 0), Step(-turned, speed, dt));
        else
            SetYAngle(closedAngle);
    }
}

// Clearing the flag matters as much as the angle: with open still set, the next OnUpdate would
// start to swing the leaf out again.
void Page::ForceClose() {
    SetYAngle(closedAngle);
    open = false;
}

// The map button and the map's ray caster stay live on every leaf.
void Page::DisableButtons() {
    Collect();
    for (const auto& b : buttons)
        if (b && b->GetObject().Name() != "Open Map Button") SetControl(b.Get(), false);
    for (const auto& s : sliders)
        SetControl(s.Get(), false);
    for (const auto& s : toggles)
        SetControl(s.Get(), false);
    for (const auto& r : rayCasters)
        if (r && r->GetObject().Name() != "FrontOfPageMap") r->SetEnabled(false);
}

// No exceptions by name are needed here, since switching on the two that DisableButtons spares
// changes nothing for them.
void Page::EnableButtons() {
    Collect();
    for (const auto& b : buttons)
        SetControl(b.Get(), true);
    for (const auto& s : sliders)
        SetControl(s.Get(), true);
    for (const auto& s : toggles)
        SetControl(s.Get(), true);
    for (const auto& r : rayCasters)
        if (r) r->SetEnabled(true);
}
