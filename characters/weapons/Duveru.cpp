/*
 * Drives the gadget's model and its three beams. Fire stores the mode and schedules
 * StartEnergyBeam, which wakes that mode's beam object and sends the matching event.
 * StopEnergyBeam ends whatever is running or still pending. Show and Hide touch the model's
 * renderers and leave the beams alone.
 */
#include "characters/weapons/Duveru.h"

#include "core/events/GameEvents.h"
#include "core/flow/GameUtils.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"

namespace {
constexpr float kBeamDelay = 0.3f;
constexpr float kStartStopDelay = 0.5f;
}  // namespace

void Duveru::Describe(platform::TypeInfo<Duveru>& t) {
    t.Summary(
        "The hero's hand-held gadget with three beams, one per mode: the unlock beam opens cages in the "
        "hero's area, the mind-control beam turns an enemy into the hero's follower for a while, the push "
        "beam shoves enemies away.");
    t.Field("Mode", &Duveru::Mode);
    t.Field("CoolDown", &Duveru::CoolDown);
    t.Field("EnergyBeam", &Duveru::EnergyBeam);
    t.Field("MindControlBeam", &Duveru::MindControlBeam);
    t.Field("PushPullBeam", &Duveru::PushPullBeam);
    t.Method("Show", &Duveru::Show);
    t.Method("Hide", &Duveru::Hide);
    t.Method("StartEnergyBeam", &Duveru::StartEnergyBeam);
    t.Method("TriggerEvent", &Duveru::TriggerEvent);
    t.Method("StopEnergyBeam", &Duveru::StopEnergyBeam);
}

// Taken at creation: the character hides the gadget when it starts, which may come first.
void Duveru::OnCreate() {
    for (auto* r : GetObject().GetComponentsInChildren<platform::MeshRenderer>(true))
        renderers.emplace_back(r);
}

void Duveru::OnStart() {
    // Goes through the normal stop step, so beam objects left active in the scene are switched off
    // and the stop event is sent once.
    Schedule(&Duveru::StopEnergyBeam, kStartStopDelay);
}

void Duveru::Show() {
    for (auto& r : renderers)
        if (r) r->SetEnabled(true);
}

void Duveru::Hide() {
    for (auto& r : renderers)
        if (r) r->SetEnabled(false);
}

bool Duveru::IsShowing() const {
    // Show and Hide switch all renderers together, so the first one speaks for the whole model. A
    // gadget without renderers counts as hidden.
    return !renderers.empty() && renderers.front() && renderers.front()->Enabled();
}

void Duveru::Fire(DuveruMode mode) {
    // StartEnergyBeam reads Mode only when it runs, so a change of mode within the 0.3 s decides
    // which beam starts.
    Mode = mode;
    Schedule(&Duveru::StartEnergyBeam, kBeamDelay);
}

platform::ParticleEffect* Duveru::BeamOf(DuveruMode mode) const {
    switch (mode) {
        case DuveruMode::Unlock:
            return EnergyBeam.Get();
        case DuveruMode::MindControl:
            return MindControlBeam.Get();
        case DuveruMode::PushPull:
            return PushPullBeam.Get();
    }
    // Reached only by a value outside the three modes; callers must test for null anyway, as a
    // beam may be unset.
    return nullptr;
}

void Duveru::StartEnergyBeam() {
    if (platform::ParticleEffect* beam = BeamOf(Mode)) {
        // The beam acts on what it touches only while its object is active, so playing the effect
        // alone would have no result.
        beam->GetObject().SetActive(true);
        beam->Play();
    }
    // Sent even when the mode has no beam set.
    TriggerEvent();
}

void Duveru::TriggerEvent() {
    switch (Mode) {
        case DuveruMode::Unlock:
            GameUtils::TriggerEvent(GameEvents::DuveruDuveruUnlockBeam);
            break;
        case DuveruMode::MindControl:
            GameUtils::TriggerEvent(GameEvents::DuveruDuveruMindControl);
            break;
        case DuveruMode::PushPull:
            GameUtils::TriggerEvent(GameEvents::DuveruDuveruPush);
            break;
    }
}

void Duveru::StopEnergyBeam() {
    // A stop 0.1 s after Fire would otherwise be followed by the beam starting 0.2 s later.
    Cancel(&Duveru::StartEnergyBeam);
    // All three are stopped, since Mode may have changed after a beam was started.
    for (DuveruMode mode : {DuveruMode::Unlock, DuveruMode::MindControl, DuveruMode::PushPull}) {
        if (platform::ParticleEffect* beam = BeamOf(mode)) {
            beam->Stop();
            beam->GetObject().SetActive(false);
        }
    }
    GameUtils::TriggerEvent(GameEvents::DuveruDuveruUnlockBeamStop);
}
