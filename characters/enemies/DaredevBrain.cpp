/*
 * Supplies the steps from which an enemy's owner builds its frame: find the live target, measure
 * it, then strike or give the agent a destination. Take must come first, as it fills the two
 * references the rest works on. LiveTarget, Stop and the sweep check what they need, while the
 * distance and movement methods use the character or agent unchecked, so the owner calls them
 * after a non-null LiveTarget and, for movement, a true AgentReady. Target, death and freedom to
 * move are kept in the character, not here.
 */
#include "characters/enemies/DaredevBrain.h"

#include "characters/base/BaseCharacter.h"
#include "characters/targeting/TargetableObject.h"
#include "core/flow/GameManager.h"
#include "platform/navigation/NavAgent.h"

using platform::Vec3;

namespace {
constexpr float kStepBack = 5;
}

void DaredevBrain::Take(BaseCharacter* c) {
    character = c;
    // Taking a null character clears the agent too, so AgentReady then answers false.
    agent = c ? c->GetComponent<platform::NavAgent>() : nullptr;
}

BaseCharacter* DaredevBrain::Character() const {
    return character.Get();
}

void DaredevBrain::SphereCheck() const {
    if (BaseCharacter* self = character.Get()) Sweep.Run(*self);
}

BaseCharacter* DaredevBrain::LiveTarget() {
    BaseCharacter* self = character.Get();
    if (!self) return nullptr;
    if (self->Dead) {
        self->CombatTarget = nullptr;
        return nullptr;
    }
    TargetableObject* target = self->CombatTarget.Get();
    if (!target) return nullptr;
    BaseCharacter* other = target->BaseCharacter.Get();
    if (other && !other->Dead) return other;
    // Without this the agent would walk on to the last destination it was given for the lost
    // target.
    Stop();
    self->CombatTarget = nullptr;
    return nullptr;
}

float DaredevBrain::DistanceTo(const BaseCharacter& target) const {
    return platform::math::Distance(target.GetTransform().Position(), character->GetTransform().Position());
}

bool DaredevBrain::SameArea(const BaseCharacter& target) const {
    return character->GetObject().Layer() == target.GetObject().Layer();
}

bool DaredevBrain::AgentReady() const {
    return agent && agent->IsActiveAndEnabled();
}

void DaredevBrain::Chase(const BaseCharacter& target) {
    BaseCharacter& self = *character;
    // Its own position as destination makes the alien stand, and replaces an earlier chase point
    // that would otherwise keep it walking.
    agent->SetDestination(self.CanMove ? target.GetTransform().Position() : self.GetTransform().Position());
}

void DaredevBrain::ThrustOrChase(float reach) {
    BaseCharacter* target = LiveTarget();
    if (!target) return;
    BaseCharacter& self = *character;
    // No cool-down test of its own: while the spear cools down the thrust does nothing and the alien
    // stands.
    if (DistanceTo(*target) < reach && !self.ThrustingSpear && SameArea(*target)) {
        self.SpearThrust();
        // A frame that thrusts leaves the agent's destination as it was.
        return;
    }
    if (!AgentReady()) return;
    Chase(*target);
}

void DaredevBrain::KeepDistance(const BaseCharacter& target, float d, float range, float walkInBeyond) {
    BaseCharacter& self = *character;
    platform::Transform& t = self.GetTransform();
    // Walking in is tested first, so it wins where both ranges apply. The step back follows the
    // alien's own facing: at (0,0,0) with forward (0,0,1) it heads for (0,0,-5).
    if (self.CanMove && d > walkInBeyond)
        agent->SetDestination(target.GetTransform().Position());
    else if (d < range)
        agent->SetDestination(t.Position() - kStepBack * t.Forward());
}

void DaredevBrain::StandOff(const BaseCharacter& target, float standOff) {
    BaseCharacter& self = *character;
    Vec3 own = self.GetTransform().Position();
    Vec3 at = target.GetTransform().Position();
    // The offset from target to self is cut to standOff. With 2.5, the target at x 0 and the enemy
    // at x 10, the destination is x 2.5; an enemy at x 2 keeps its offset of 2 and so stays put.
    agent->SetDestination(self.CanMove ? at + platform::math::ClampMagnitude(own - at, standOff) : own);
}

void DaredevBrain::Stop() {
    // Tests the agent itself because LiveTarget calls it before the owner has asked AgentReady.
    if (AgentReady()) agent->SetDestination(character->GetTransform().Position());
}

float DaredevBrain::DistanceToHero() const {
    BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get();
    BaseCharacter* self = character.Get();
    // A real distance is never below zero, so -1 can't be mistaken for one.
    if (!hero || !self) return -1;
    return platform::math::Distance(hero->GetTransform().Position(), self->GetTransform().Position());
}

void SendToHero(BaseCharacter* character, const Vec3& offset) {
    BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get();
    if (!hero || !character) return;
    if (auto* agent = character->GetComponent<platform::NavAgent>())
        agent->SetDestination(hero->GetTransform().Position() + offset);
}
