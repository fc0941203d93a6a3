/*
 * Clears the way in two steps: BreakDown switches the navigation obstacle off, and Disable later
 * makes the body kinematic. A missing part is skipped.
 */
#include "world/props/BossBook.h"

#include "platform/navigation/NavObstacle.h"
#include "platform/physics/Rigidbody.h"

namespace {
constexpr float kSettleDelay = 5;
}

void BossBook::Describe(platform::TypeInfo<BossBook>& t) {
    t.Summary("A heavy book that blocks the way until a bomb's blast throws it aside.");
    t.Method("BreakDown", &BossBook::BreakDown);
    t.Method("Disable", &BossBook::Disable);
}

void BossBook::OnCreate() {
    body = GetComponent<platform::Rigidbody>();
    navMeshObstacle = GetComponent<platform::NavObstacle>();
}

void BossBook::BreakDown() {
    if (platform::NavObstacle* o = navMeshObstacle.Get()) o->SetEnabled(false);
    // The wait leaves the book to physics while it tumbles; a body made kinematic at once would
    // not react to the blast.
    Schedule(&BossBook::Disable, kSettleDelay);
}

void BossBook::Disable() {
    if (platform::Rigidbody* b = body.Get()) b->SetIsKinematic(true);
}
