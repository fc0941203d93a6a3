/*
 * Throws the javelin at the holder's combat target and brings it back to the hand. StartThrow
 * schedules LaunchJavelin, which detaches it, turns its physics on and schedules Return.
 * OnCollision may meanwhile hurt a victim and fix the javelin to him. The away flag is true from
 * launch to Return and gates both the collision and the early recall.
 */
#include "characters/weapons/Javelin.h"

#include "characters/base/BaseCharacter.h"
#include "characters/targeting/TargetableObject.h"
#include "characters/weapons/HeldWeapon.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameManager.h"
#include "core/flow/GameUtils.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

using platform::Vec3;

namespace {
constexpr float kLaunchDelay = 0.5f;
constexpr float kReturnDelay = 3.5f;
constexpr float kLeadOut = 3;
constexpr float kSpeed = 30;
constexpr float kLift = 3;
constexpr int kDamage = 5;
}  // namespace

void Javelin::Describe(platform::TypeInfo<Javelin>& t) {
    t.Summary("The Daredev scout's thrown weapon.");
    t.Method("Show", &Javelin::Show);
    t.Method("Hide", &Javelin::Hide);
    t.Method("StartThrow", &Javelin::StartThrow);
    t.Method("LaunchJavelin", &Javelin::LaunchJavelin);
    t.Method("Return", &Javelin::Return);
}

void Javelin::OnCreate() {
    collider = GetComponent<platform::Collider>();
    Body = GetComponent<platform::Rigidbody>();
    // In the hand it must follow its parent, not gravity or forces.
    if (Body) Body->SetIsKinematic(true);
    meshRenderer = GetComponent<platform::MeshRenderer>();
    platform::Transform& t = GetTransform();
    // The local pose and parent are what Return restores, so they are read before any throw can
    // change them.
    startPosition = t.LocalPosition();
    startRotation = t.LocalEulerAngles();
    startParent = t.Parent();
    // It rides in the hand without a collider: only a thrown javelin hurts.
    if (collider) collider->SetEnabled(false);
}

void Javelin::OnStart() {
    Holder = HeldWeapon::FindHolder(*this);
}

void Javelin::OnUpdate() {
    HeldWeapon::CountDown(CoolDown);
}

void Javelin::Show() {
    platform::Log::Debug("Showing " + GetObject().Name());
    if (meshRenderer) meshRenderer->SetEnabled(true);
}

void Javelin::Hide() {
    platform::Log::Debug("Hiding " + GetObject().Name());
    if (meshRenderer) meshRenderer->SetEnabled(false);
}

void Javelin::StartThrow() {
    Schedule(&Javelin::LaunchJavelin, kLaunchDelay);
}

void Javelin::LaunchJavelin() {
    BaseCharacter* holder = Holder.Get();
    TargetableObject* target = holder ? holder->CombatTarget.Get() : nullptr;
    // Tested before the recall below, so a throw without a target leaves a javelin in flight
    // alone.
    if (!target) return;
    // A throw while the last one is still away starts again from the hand; its pending return would
    // pull the new throw back mid-flight.
    if (away) {
        Cancel(&Javelin::Return);
        Return();
    }
    GameUtils::TriggerEvent(GameEvents::DaredevDaredevJavelinThrow);
    platform::Transform& t = GetTransform();
    // Detached with its world pose kept, so it leaves from where the hand is and no longer moves
    // with the holder.
    t.SetParent(nullptr, true);
    away = true;
    if (collider) collider->SetEnabled(true);

    Vec3 targetAt = target->GetTransform().Position();
    Vec3 d = platform::math::Normalized(targetAt - t.Position());
    t.SetPosition(t.Position() + d * kLeadOut);
    // A target 2 below the holder gives a climb of 3 - 2 = 1, one 2 above gives 5. This replaces
    // the vertical part of the direction.
    float climb = kLift - (holder->GetTransform().Position().y - targetAt.y);
    if (Body) {
        Body->SetIsKinematic(false);
        // Only the level parts of d are scaled: with d = (0.6, -0.8, 0) the javelin moves off at
        // 18 along x.
        Body->AddForce(Vec3(d.x * kSpeed, climb, d.z * kSpeed), platform::ForceMode::VelocityChange);
    }
    t.LookAt(t.Position() + d);
    Schedule(&Javelin::Return, kReturnDelay);
}

void Javelin::OnCollision(const platform::Collision& collision) {
    if (!away || !collision.Other) return;
    BaseCharacter* victim = collision.OtherObject().GetComponent<BaseCharacter>();
    if (!victim || victim->Dead) return;
    platform::Log::Debug("JAVELIN HIT " + victim->GetObject().Name());
    BaseCharacter* holder = Holder.Get();
    // The holder's throwing flag must still be set at the moment of contact, or the hit is logged
    // but does nothing.
    if (!holder || holder == victim || !holder->ThrowingJavelin) return;
    bool otherSide = victim->IsEnemy != holder->IsEnemy;
    // The hero's target is left as it is; any other victim turns on the thrower.
    if (otherSide && victim != GameManager::CurrentPlayerCharacter.Get())
        victim->CombatTarget = holder->TargetableObject;
    if (otherSide) {
        victim->Health -= kDamage;
        victim->SetHit(holder->GetTransform().Position(), true, true, false);
        // With physics and collider off, the javelin strikes nobody else and can ride on the
        // victim until the pending Return: a hit 0.5 s after launch leaves it there for 3 s.
        if (Body) Body->SetIsKinematic(true);
        if (collider) collider->SetEnabled(false);
        platform::Collider* body = victim->GetComponent<platform::Collider>();
        platform::Transform& t = GetTransform();
        t.SetPosition(body ? body->Bounds().Center : victim->GetTransform().Position());
        t.SetParent(&victim->GetObject(), true);
    }
    // The victim was alive on entry, so the holder drops his target only when this contact killed
    // him.
    if (victim->Dead) holder->CombatTarget = nullptr;
}

void Javelin::Return() {
    if (Body) {
        Body->SetIsKinematic(true);
        // The launch adds to the velocity the body already has, so none may be left over from the
        // last flight.
        Body->SetVelocity(Vec3(0));
    }
    if (collider) collider->SetEnabled(false);
    platform::Transform& t = GetTransform();
    // The parent comes first, because the saved position and angles are relative to it.
    t.SetParent(startParent.Get(), false);
    t.SetLocalPosition(startPosition);
    t.SetLocalEulerAngles(startRotation);
    away = false;
}
