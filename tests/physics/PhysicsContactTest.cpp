/*
 * Steps a loaded scene and compares the lines its objects' ContactLog components collected with
 * the expected ones, for triggers, collisions and exceptions thrown in a hook. The fixture looks
 * up the two objects of the trigger tests once and shares them through its members. Changes to
 * positions, enabled states or ignored pairs are made first and a step follows, because the hooks
 * are expected to speak during a step. Logs accumulate, so a test with several phases either
 * clears them or expects the whole history.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Services.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/physics/ContactLog.h"
#include "tests/support/SceneFixture.h"

using namespace platform;
using vovo::test::ClearHeard;
using vovo::test::HeardBy;
using Lines = std::vector<std::string>;

namespace {

class PhysicsContacts : public ::testing::Test {
protected:
    void SetUp() override {
        // Registration comes before loading so that the scene can name the component. It runs
        // again for each test, so registering the same name repeatedly has to work.
        vovo::test::ContactLog::Register();
        ASSERT_TRUE(f.LoadFixture("physics-contacts"));
        zone = f.Find("Zone");
        mover = f.Find("Mover");
    }
    void Clear() {
        ClearHeard(zone);
        ClearHeard(mover);
    }
    vovo::test::SceneFixture f;
    Object* zone = nullptr;
    Object* mover = nullptr;
};

TEST_F(PhysicsContacts, AColliderMovedByCodeEntersAndLeavesATriggerOnce) {
    f.Step(2);
    EXPECT_EQ(HeardBy(zone), Lines{});
    mover->GetTransform().SetPosition({0.5f, 1, 0});
    f.Step();
    EXPECT_EQ(HeardBy(zone), Lines{"enter Mover"});
    EXPECT_EQ(HeardBy(mover), Lines{"enter Zone"});
    f.Step(3);
    EXPECT_EQ(HeardBy(zone), Lines{"enter Mover"}) << "staying inside is not a new entry";
    mover->GetTransform().SetPosition({5, 1, 0});
    f.Step();
    EXPECT_EQ(HeardBy(zone), (Lines{"enter Mover", "exit Mover"}));
    EXPECT_EQ(HeardBy(mover), (Lines{"enter Zone", "exit Zone"}));
    // A parent's move takes the collider along.
    Clear();
    Object* carrier = f.World().CreateObject("Carrier");
    carrier->GetTransform().SetPosition({5, 0, 0});
    mover->GetTransform().SetParent(carrier);
    // The carrier goes from x = 5 to 0 and has to take the mover from (5, 1, 0) to (0, 1, 0). That
    // holds only if SetParent kept the world position; a kept local position would leave the mover
    // at x = 5, outside the zone.
    carrier->GetTransform().SetPosition({0, 0, 0});
    f.Step();
    EXPECT_EQ(HeardBy(zone), Lines{"enter Mover"});
}

TEST_F(PhysicsContacts, EnablingOrActivatingATriggerAroundAColliderIsAnEntry) {
    mover->GetTransform().SetPosition({0, 1, 0});
    auto* box = zone->GetComponent<BoxCollider>();
    // No step runs between the move into the zone and this call, so the overlap has never been
    // reported when the trigger goes off.
    box->SetEnabled(false);
    f.Step();
    EXPECT_EQ(HeardBy(zone), Lines{});
    box->SetEnabled(true);
    f.Step();
    EXPECT_EQ(HeardBy(zone), Lines{"enter Mover"});
    EXPECT_EQ(HeardBy(mover), Lines{"enter Zone"});
    // Switching off forgets the overlap without an exit; switching on is a fresh entry.
    Clear();
    zone->SetActive(false);
    f.Step();
    // The mover stays active while the zone is off, so an unwanted exit would show up in its log.
    EXPECT_EQ(HeardBy(mover), Lines{});
    zone->SetActive(true);
    f.Step();
    EXPECT_EQ(HeardBy(zone), Lines{"enter Mover"});
    // Also while time stands still.
    Clear();
    Time::SetTimeScale(0);
    box->SetEnabled(false);
    f.Step();
    box->SetEnabled(true);
    f.Step();
    // The time scale is static state, so it is put back before the result is checked.
    Time::SetTimeScale(1);
    EXPECT_EQ(HeardBy(zone), Lines{"enter Mover"});
}

TEST_F(PhysicsContacts, IgnoredPairsHearNothing) {
    Physics::IgnoreCollision(*zone->GetComponent<Collider>(), *mover->GetComponent<Collider>());
    mover->GetTransform().SetPosition({0, 1, 0});
    f.Step(2);
    EXPECT_EQ(HeardBy(zone), Lines{});
    Physics::IgnoreCollision(*zone->GetComponent<Collider>(), *mover->GetComponent<Collider>(), false);
    // The pair already overlaps when the ignore is lifted, and the mover also shifts by 0.2 m. The
    // entry is thus expected after both changes, not from lifting the ignore alone.
    mover->GetTransform().SetPosition({0.2f, 1, 0});
    f.Step();
    EXPECT_EQ(HeardBy(zone), Lines{"enter Mover"});
}

TEST_F(PhysicsContacts, AFallingBodyHitsTheFloorOnceAndComesToRestOnIt) {
    Object* ball = f.Find("Ball");
    Object* floor = f.Find("Floor");
    f.StepSeconds(0.3f);
    EXPECT_EQ(HeardBy(ball), Lines{});
    EXPECT_LT(ball->GetTransform().Position().y, 3.0f) << "it falls";
    f.StepSeconds(2);
    EXPECT_EQ(HeardBy(ball), Lines{"hit Floor"});
    EXPECT_EQ(HeardBy(floor), Lines{"hit Ball"});
    auto* log = ball->GetComponent<vovo::test::ContactLog>();
    // The contact lies on the floor's surface at y = 0. The ball's centre rests at 0.5, one radius
    // above it.
    EXPECT_NEAR(log->LastPoint.y, 0, 0.05f);
    EXPECT_NEAR(log->LastPoint.x, 20, 0.05f);
    EXPECT_NEAR(ball->GetTransform().Position().y, 0.5f, 0.05f);
    EXPECT_LT(glm::length(ball->GetComponent<Rigidbody>()->Velocity()), 0.05f);
}

TEST_F(PhysicsContacts, ForcesAreImpulsesOrVelocityChangesAndCodeTeleportsBodies) {
    Object* ball = f.Find("Ball");
    auto* rb = ball->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetVelocity(Vec3(0));
    rb->AddForce({0, 0, 10}, ForceMode::Impulse);  // mass 2
    // An impulse is divided by the mass: 10 / 2 = 5. The velocity shows it at once, without a
    // step.
    EXPECT_NEAR(rb->Velocity().z, 5, 1e-4f);
    rb->AddForce({0, 0, 10}, ForceMode::VelocityChange);
    // A velocity change ignores the mass and adds to what is there: 5 + 10 = 15.
    EXPECT_NEAR(rb->Velocity().z, 15, 1e-4f);
    f.Step(6);  // 0.1 s
    // 15 m/s for 0.1 s gives 1.5 m.
    EXPECT_NEAR(ball->GetTransform().Position().z, 1.5f, 0.05f);
    EXPECT_NEAR(ball->GetTransform().Position().y, 3, 1e-3f) << "no gravity";

    ball->GetTransform().SetPosition({0, 1, 0});  // into the trigger
    f.Step();
    // The ball was near x = 20, so x near 0 after a step shows that the simulation took over the
    // new position instead of writing its old one back.
    EXPECT_NEAR(ball->GetTransform().Position().x, 0, 0.3f);
    EXPECT_EQ(HeardBy(zone), Lines{"enter Ball"});

    rb->SetIsKinematic(true);
    EXPECT_EQ(rb->Velocity(), Vec3(0));
    ball->GetTransform().SetPosition({0, 40, 0});
    f.Step(10);
    EXPECT_EQ(ball->GetTransform().Position(), Vec3(0, 40, 0)) << "a kinematic body stays where code puts it";
}

TEST_F(PhysicsContacts, AnExceptionInAContactHookIsLoggedAndTheOtherSideStillHears) {
    struct Thrower final : Component {
        void OnTriggerEnter(Collider&) override { throw std::runtime_error("bad trigger"); }
    };
    TypeRegistry::Instance().Register<Thrower>("Thrower");
    // The thrower sits on the same object as the zone's log. Both logs must still hear the entry,
    // so an exception may end only the hook that threw it.
    zone->AddComponent<Thrower>();
    mover->GetTransform().SetPosition({0, 1, 0});
    f.Step();
    EXPECT_TRUE(f.Log().Contains("bad trigger", LogLevel::Error));
    EXPECT_EQ(HeardBy(zone), Lines{"enter Mover"});
    EXPECT_EQ(HeardBy(mover), Lines{"enter Zone"});
}

}  // namespace
