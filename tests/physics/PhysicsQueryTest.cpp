/*
 * Runs rays, sphere casts, short sphere casts and sphere overlaps against small scenes and
 * compares what they report with lists worked out by hand, or with another query's answer. Hits
 * pass through Describe, which turns them into names and distances, and Names, which joins the
 * names into one string, so an expectation covers the order as well as the set. The first tests
 * share a scene loaded from a fixture; the later ones build theirs from JSON text. Several tests
 * change colliders between two queries without stepping physics, so a query has to see the change
 * by itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "tests/support/SceneFixture.h"

using namespace platform;

namespace {

// A hit reduced to what the expectations can spell out: which collider was met, and how far along
// the cast.
struct Seen {
    std::string Name;  // object name, and "#n" for the n-th collider on it when there are more
    float Distance;
};

// Keeps the order of the hits, since the callers check it. The number after "#" is the collider's
// place in its object's GetComponents list, so the second of two reads "Twin#1", while a lone
// collider keeps the bare object name.
std::vector<Seen> Describe(const std::vector<RaycastHit>& hits) {
    std::vector<Seen> out;
    for (const RaycastHit& h : hits) {
        std::string name = h.Object().Name();
        auto list = h.Object().GetComponents<Collider>();
        if (list.size() > 1)
            for (size_t i = 0; i < list.size(); ++i)
                if (list[i] == h.Collider) name += "#" + std::to_string(i);
        out.push_back({name, h.Distance});
    }
    return out;
}

// Distances are dropped here. An empty list gives an empty string, which is how the tests below
// write "nothing was hit".
std::string Names(const std::vector<Seen>& seen) {
    std::string s;
    for (const Seen& x : seen)
        s += (s.empty() ? "" : ", ") + x.Name;
    return s;
}

// GoogleTest builds a new fixture object for each test, so colliders that one test disables, moves
// or reparents are back in place for the next. A failed load in SetUp is fatal and the test body
// does not run.
class PhysicsQueries : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(f.LoadFixture("physics-casts")); }
    vovo::test::SceneFixture f;
};

// With the origin at z = 0 and the direction along z, a ray's distance to a face is that face's z,
// and a sphere of radius 0.5 meets it half a metre sooner: 2 against 2.5 for Near.
const Vec3 kOrigin(0, 1, 0);
const Vec3 kForward(0, 0, 1);

TEST_F(PhysicsQueries, CastsReturnOneHitPerColliderByDistanceThenCreationOrder) {
    // Clears the Props bit and leaves the other layers set, so Prop at 13 is the one hit that
    // drops out of the list.
    const uint32_t noProps = Layers::kAll & ~Layers::Mask("Props");
    struct Case {
        const char* What;
        float Radius;  // 0: a ray
        float Length;
        uint32_t Mask;
        QueryTriggers Triggers;
        std::vector<Seen> Expected;
    } cases[] = {
        {"sphere cast, everything",
         0.5f,
         20,
         Layers::kAll,
         QueryTriggers::Collide,
         {{"StartOverlap", 0}, {"Near", 2}, {"Twin#0", 5}, {"Twin#1", 5}, {"Trigger", 8}, {"Prop", 13}}},
        {"sphere cast without triggers",
         0.5f,
         20,
         Layers::kAll,
         QueryTriggers::Ignore,
         {{"StartOverlap", 0}, {"Near", 2}, {"Twin#0", 5}, {"Twin#1", 5}, {"Prop", 13}}},
        {"sphere cast without the Props layer",
         0.5f,
         20,
         noProps,
         QueryTriggers::Collide,
         {{"StartOverlap", 0}, {"Near", 2}, {"Twin#0", 5}, {"Twin#1", 5}, {"Trigger", 8}}},
        {"sphere cast of length 0 is the overlap at the start",
         0.5f,
         0,
         Layers::kAll,
         QueryTriggers::Collide,
         {{"StartOverlap", 0}}},
        {"short sphere cast stops at its length",
         0.5f,
         4,
         Layers::kAll,
         QueryTriggers::Collide,
         {{"StartOverlap", 0}, {"Near", 2}}},
        {"unlimited sphere cast reaches everything ahead",
         0.5f,
         Physics::kInfinity,
         Layers::kAll,
         QueryTriggers::Collide,
         {{"StartOverlap", 0},
          {"Near", 2},
          {"Twin#0", 5},
          {"Twin#1", 5},
          {"Trigger", 8},
          {"Prop", 13},
          {"Far", 29}}},
        {"ray starting inside a collider does not report it",
         0,
         20,
         Layers::kAll,
         QueryTriggers::Collide,
         {{"Near", 2.5f}, {"Twin#0", 5.5f}, {"Twin#1", 5.5f}, {"Trigger", 8.5f}, {"Prop", 13.5f}}},
    };
    for (const Case& c : cases) {
        // Radius picks the query: 0 goes to RaycastAll, anything larger to SphereCastAll. The two
        // treat the start differently: the sphere reports StartOverlap at distance 0, the ray
        // leaves it out.
        auto hits = c.Radius > 0
                        ? Physics::SphereCastAll(kOrigin, c.Radius, kForward, c.Length, c.Mask, c.Triggers)
                        : Physics::RaycastAll(kOrigin, kForward, c.Length, c.Mask, c.Triggers);
        auto seen = Describe(hits);
        // The sizes must agree before the loop indexes both lists. This is fatal, so a wrong count
        // also ends the test before the remaining cases.
        ASSERT_EQ(seen.size(), c.Expected.size()) << c.What << ": got " << Names(seen);
        for (size_t i = 0; i < seen.size(); ++i) {
            // Names are compared place by place, which also pins the tie: both Twin colliders lie
            // at 5, and #0 has to come before #1.
            EXPECT_EQ(seen[i].Name, c.Expected[i].Name) << c.What << ": got " << Names(seen);
            EXPECT_NEAR(seen[i].Distance, c.Expected[i].Distance, 0.02f) << c.What << " " << seen[i].Name;
        }
    }
}

TEST_F(PhysicsQueries, HitsNameTheColliderItsObjectAndAPointOnIt) {
    auto hits = Physics::SphereCastAll(kOrigin, 0.5f, kForward, 20);
    // Guards hits[0] and hits[1] below: StartOverlap at distance 0 sorts first, Near second.
    ASSERT_GE(hits.size(), 2u);
    EXPECT_EQ(&hits[1].Object(), f.Find("Near"));
    EXPECT_EQ(hits[1].Collider, f.Find("Near")->GetComponent<BoxCollider>());
    EXPECT_NEAR(hits[1].Point.z, 2.5f, 0.02f);  // the front face of the box
    // A start overlap gives a point on the overlapping collider.
    EXPECT_LT(glm::distance(hits[0].Point, Vec3(0, 1, 0.2f)), 0.31f);

    RaycastHit first;
    ASSERT_TRUE(Physics::Raycast(kOrigin, kForward, first, 20));
    EXPECT_EQ(&first.Object(), f.Find("Near"));
    EXPECT_NEAR(first.Point.z, 2.5f, 1e-3f);
    EXPECT_NEAR(first.Normal.z, -1, 1e-3f);
    // Same origin, so the ray again starts inside StartOverlap, which a ray does not report; with
    // nothing else within 20 m below, the call returns false.
    EXPECT_FALSE(Physics::Raycast(kOrigin, Vec3(0, -1, 0), first, 20));
}

TEST_F(PhysicsQueries, OverlapSphereListsWhatTouchesTheSphere) {
    auto names = [](const std::vector<Collider*>& list) {
        std::string s;
        for (Collider* c : list)
            s += (s.empty() ? "" : ", ") + c->GetObject().Name();
        return s;
    };
    // The sphere spans z = 2.9 to 6.1, so it reaches Near from behind its front face at 2.5 and
    // takes in Twin's front at 5.5. Twin appears twice because the list holds colliders, not
    // objects.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 1, 4.5f}, 1.6f)), "Near, Twin, Twin");
    // From z = 8.8 to 9.2 the sphere lies wholly behind the trigger's front face at 8.5: being
    // inside a collider counts as touching it.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 1, 9}, 0.2f)), "Trigger");
    EXPECT_EQ(names(Physics::OverlapSphere({0, 1, 9}, 0.2f, Layers::kAll, QueryTriggers::Ignore)), "");
    EXPECT_EQ(names(Physics::OverlapSphere({0, 1, 11.5f}, 1.0f)), "");  // disabled and inactive ones
}

TEST_F(PhysicsQueries, EnablingActivatingAndMovingCollidersChangesWhatIsHitAtOnce) {
    // Casts anew on every call, so each comparison sees the scene as it is then. The length of
    // 12.5 stops short of Prop at 13, which keeps it out of every list here.
    auto names = [&] { return Names(Describe(Physics::SphereCastAll(kOrigin, 0.5f, kForward, 12.5f))); };
    const std::string all = "StartOverlap, Near, Twin#0, Twin#1, Trigger";
    EXPECT_EQ(names(), all);

    Object* near = f.Find("Near");
    Object* twin = f.Find("Twin");
    // Two ways of taking colliders out: switching off the component itself, and deactivating the
    // object, which removes both of Twin's colliders at once.
    near->GetComponent<BoxCollider>()->SetEnabled(false);
    twin->SetActive(false);
    EXPECT_EQ(names(), "StartOverlap, Trigger");

    Object* disabled = f.World().Find("Disabled");
    disabled->GetComponent<BoxCollider>()->SetEnabled(true);
    for (const auto& root : f.World().Roots())
        if (root->Name() == "Inactive") root->SetActive(true);
    near->GetComponent<BoxCollider>()->SetEnabled(true);
    twin->SetActive(true);
    // Near and Twin come back to their old places although they were enabled last: the order
    // follows distance, not the moment of enabling.
    EXPECT_EQ(names(), all + ", Disabled, Inactive");

    // A static collider follows its object, also when a parent moves it, before any physics step.
    near->GetTransform().SetPosition({0, 1, 10.5f});
    Object* holder = f.World().CreateObject("Holder");
    f.Find("StartOverlap")->GetTransform().SetParent(holder);
    // Lifting the parent to y = 50 carries StartOverlap out of the cast's path at y = 1, though
    // its own transform is not touched after the reparenting. Near, now at z = 10.5, sorts between
    // Trigger and Disabled.
    holder->GetTransform().SetPosition({0, 50, 0});
    EXPECT_EQ(names(), "Twin#0, Twin#1, Trigger, Near, Disabled, Inactive");
}

TEST_F(PhysicsQueries, ObjectsParkedFarAwayAreStillFound) {
    Object* far = f.Find("Far");
    far->GetTransform().SetPosition({10000, 1, 10000});
    auto hits = Physics::SphereCastAll({10000, 1, 9990}, 0.5f, kForward, 20);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(&hits[0].Object(), far);
    // The centres are 10 m apart; less the sphere's 0.5 and the 0.5 from Far's centre to its
    // front, 9 remain. Neighbouring floats near 10000 are about 0.001 apart, well within the
    // tolerance.
    EXPECT_NEAR(hits[0].Distance, 9, 0.02f);
}

}  // namespace

namespace {

TEST(PhysicsMesh, AMeshColliderIsHitWhereItsTrianglesAreAndABadMeshIsASceneError) {
    vovo::test::SceneFixture f;
    // The mesh text is spliced in as it stands, so a case can also pass something that is not an
    // object, such as an array.
    auto scene = [](const std::string& mesh) {
        return R"({"objects": [{"name": "Ground", "position": [0, 1, 0], "scale": [2, 1, 2], "components": [)"
               R"({"type": "MeshCollider", "Mesh": )" +
               mesh + "}]}]}";
    };
    // Two triangles share the diagonal from vertex 0 to vertex 2. Scaled by 2 in x and z, the quad
    // covers -10 to 10 at the object's height, y = 1.
    const std::string quad = R"({"Vertices": [[-5, 0, -5], [5, 0, -5], [5, 0, 5], [-5, 0, 5]],
                                 "Triangles": [0, 2, 1, 0, 3, 2]})";
    std::string error;
    ASSERT_TRUE(f.World().LoadSceneFromText(scene(quad), "Mesh", &error)) << error;
    RaycastHit hit;
    // World (8, -8) is (4, -4) in the mesh, inside the first triangle; the ray falls from y = 6 to
    // y = 1, a distance of 5. The later ray at x = 12 passes the scaled edge at 10.
    ASSERT_TRUE(Physics::Raycast({8, 6, -8}, {0, -1, 0}, hit, 10));  // inside the quad only once scaled
    EXPECT_NEAR(hit.Distance, 5, 1e-3f);
    EXPECT_EQ(hit.Object().Name(), "Ground");
    EXPECT_FALSE(Physics::Raycast({12, 6, 0}, {0, -1, 0}, hit, 10));

    // Expected is a fragment of the error text. The cases are two indices where a triangle needs
    // three, index 2 with just vertices 0 and 1, a key that is not accepted, and an array in place
    // of the object.
    struct Case {
        const char* Mesh;
        const char* Expected;
    } bad[] = {
        {R"({"Vertices": [[0, 0, 0], [1, 0, 0]], "Triangles": [0, 1]})", "three indices"},
        {R"({"Vertices": [[0, 0, 0], [1, 0, 0]], "Triangles": [0, 1, 2]})", "names no vertex"},
        {R"({"Vertices": [], "Triangles": [], "Normals": []})", "Normals"},
        {R"([1, 2, 3])", "expected an object"},
    };
    for (const Case& c : bad) {
        EXPECT_FALSE(f.World().LoadSceneFromText(scene(c.Mesh), "Bad", &error)) << c.Mesh;
        // Besides the reason, the message has to name the object that holds the mesh, so that
        // whoever edits the scene can find it.
        EXPECT_NE(error.find("Ground"), std::string::npos) << error;
        EXPECT_NE(error.find(c.Expected), std::string::npos) << c.Mesh << " gave: " << error;
    }
}

}  // namespace

namespace {

// A box, a sphere and a capsule, each reaching 0.5 m along x from its centre, placed so that the
// surface nearest the query sphere lies `Gap` metres outside it (negative: inside). Touching counts.
TEST(PhysicsOverlaps, AColliderIsFoundOnlyWhenItReachesIntoTheSphereAtTheStartOrAlongTheCast) {
    // The shapes differ in height, but at the query's own height each has its nearest surface 0.5
    // m from its centre, so one placement formula serves them all.
    struct Shape {
        const char* Name;
        const char* Component;
    } shapes[] = {
        {"box", R"({"type": "BoxCollider", "Size": [1, 1, 1]})"},
        {"tall box", R"({"type": "BoxCollider", "Size": [1, 8, 1]})"},
        {"sphere", R"({"type": "SphereCollider", "Radius": 0.5})"},
        {"capsule", R"({"type": "CapsuleCollider", "Radius": 0.5, "Height": 2})"},
    };
    // Found is true exactly where Gap is zero or less. The cases repeat at radius 12 because a
    // large sphere has to be as exact about its edge as a small one.
    struct Case {
        const char* What;
        float Radius;
        float Gap;
        bool Found;
    } cases[] = {
        {"well inside", 1, -0.3f, true},
        {"just inside", 1, -0.01f, true},
        {"on", 1, 0, true},
        {"just outside", 1, 0.01f, false},
        {"outside", 1, 0.3f, false},
        {"large, just inside", 12, -0.01f, true},
        {"large, on", 12, 0, true},
        {"large, just outside", 12, 0.02f, false},
        {"large, outside", 12, 0.3f, false},
        {"large, far outside", 12, 1.86f, false},
    };
    for (const Shape& shape : shapes)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(shape.Name) + ", " + c.What);
            // For radius 12 and gap -0.01 this gives 12.49, which puts the near surface at 11.99,
            // just within the sphere.
            float x = c.Radius + 0.5f + c.Gap;
            // "Start" sits beside the cast's origin, "Along" beside its path halfway, "Beyond" past its end.
            vovo::test::SceneFixture f;
            // Closes the component list and the object, so the same tail ends all three entries
            // below.
            std::string obj = std::string(R"(, "components": [)") + shape.Component + "]}";
            ASSERT_TRUE(f.LoadText(R"({"objects": [)"
                                   R"({"name": "Start", "position": [)" +
                                   std::to_string(x) + ", 0, 0]" + obj +
                                   R"(, {"name": "Along", "position": [)" + std::to_string(x) + ", 0, 100]" +
                                   obj + R"(, {"name": "Beyond", "position": [0, 0, )" +
                                   std::to_string(200 + x) + "]" + obj + "]}"));
            auto starts = Physics::OverlapSphere({0, 0, 0}, c.Radius);
            EXPECT_EQ(starts.size(), c.Found ? 1u : 0u) << "OverlapSphere";
            // A cast of length 0 has to agree with OverlapSphere at the same place. "Along" and
            // "Beyond" are 100 m and more away and cannot appear.
            auto still = Physics::SphereCastAll({0, 0, 0}, c.Radius, {0, 0, 1}, 0);
            EXPECT_EQ(Names(Describe(still)), c.Found ? "Start" : "") << "a cast of length 0";
            // Along the cast: start clear of "Along" and end at z = 200, short of "Beyond" by the gap.
            auto swept = Physics::SphereCastAll({0, 0, 50}, c.Radius, {0, 0, 1}, 150);
            // Exactly touching at the end of a sweep is a matter of rounding.
            std::string along = c.Found ? (c.Gap < 0 ? "Along, Beyond" : "Along") : "";
            std::string sweptNames = Names(Describe(swept));
            // With a gap of 0, "Beyond" may or may not be reported, so both answers are reduced to
            // "Along". Grazing "Along" on the way past is still required.
            if (c.Gap == 0 && sweptNames == "Along, Beyond") sweptNames = "Along";
            EXPECT_EQ(sweptNames, along) << "a cast along z";
            for (const RaycastHit& h : swept) {
                if (h.Object().Name() == "Along") {
                    // The object's centre is 50 m ahead, and contact can come up to the radius
                    // plus 0.5 before it. For the sphere with radius 1 and gap -0.3, x is 1.2 and
                    // the radii add up to 1.5, so they meet sqrt(2.25 - 1.44) = 0.9 m early, at
                    // 49.1.
                    EXPECT_NEAR(h.Distance, 50, 0.5f + c.Radius) << "where it is met";
                }
            }
        }
}

}  // namespace

namespace {

TEST(PhysicsSync, AColliderMovedThenDestroyedBeforeTheNextCastIsSimplyGone) {
    vovo::test::SceneFixture f;
    ASSERT_TRUE(f.LoadText(R"({"objects": [
      {"name": "Kept", "position": [0, 0, 5], "components": [{"type": "BoxCollider"}]},
      {"name": "Holder", "children": [{"name": "Gone", "position": [0, 0, 8], "components": [{"type": "BoxCollider"}]}]}
    ]})"));
    // This first cast finds both boxes where they were loaded, so the later absence of "Gone" is
    // due to the destruction.
    EXPECT_EQ(Names(Describe(Physics::SphereCastAll({0, 0, 0}, 0.2f, {0, 0, 1}, 20))), "Kept, Gone");
    // Moved through its parent, then destroyed at once: the list of moved objects forgets it.
    f.Find("Holder")->GetTransform().SetPosition({0, 0, 1});
    // Destroying the parent takes the child "Gone" with it while its move has not yet been seen by
    // any query.
    f.World().DestroyImmediate(f.Find("Holder"));
    f.Find("Kept")->GetTransform().SetPosition({0, 0, 3});
    auto hits = Physics::SphereCastAll({0, 0, 0}, 0.2f, {0, 0, 1}, 20);
    ASSERT_EQ(Names(Describe(hits)), "Kept");
    // Kept was moved in the same stretch and must still be followed: its centre at 3, less 0.5 for
    // half the box and 0.2 for the sphere, gives 2.3.
    EXPECT_NEAR(hits[0].Distance, 2.3f, 0.02f);
}

}  // namespace

namespace {

// The short cast gives the full cast's answer: the same colliders, in the same order, at the same
// millimetre. A field of every shape (boxes turned and scaled, spheres, capsules along each axis,
// meshes, triggers, two colliders on one object) on two layers, cast through from many places.
TEST(PhysicsShortCast, TheShortCastFindsWhatTheFullCastFindsInItsOrderAtItsDistances) {
    vovo::test::SceneFixture f;
    // The fixed seed makes a failure repeat on the same build. The comparison does not rest on the
    // particular layout, since both casts query the same scene.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> across(-14, 14), size(0.2f, 3), turn(0, 360), unit(0, 1);
    const char* kMesh =
        R"({"type": "MeshCollider", "Mesh": {"Vertices": [[-1, 0, -1], [1, 0, -1], [1, 0.5, 1], [-1, 0, 1]],
                           "Triangles": [0, 2, 1, 0, 3, 2]}})";
    std::string objects;
    for (int i = 0; i < 160; ++i) {
        const float s = size(rng);
        std::string component;
        // Each branch leaves its component's JSON object open, so that the trigger flag can still
        // be added after the switch, where the brace is closed.
        switch (i % 6) {
            case 0:
            case 1:
                component = R"({"type": "BoxCollider", "Size": [)" + std::to_string(s) + ", " +
                            std::to_string(size(rng)) + ", " + std::to_string(size(rng)) + "]";
                break;
            case 2:
                component = R"({"type": "SphereCollider", "Radius": )" + std::to_string(s * 0.5f);
                break;
            case 3:
            case 4:
                component = R"({"type": "CapsuleCollider", "Radius": )" + std::to_string(s * 0.3f) +
                            R"(, "Height": )" + std::to_string(s * 2) + R"(, "Direction": ")" +
                            std::string(1, "XYZ"[i % 3]) + "\"";
                break;
            default:
                // Drops the last brace of kMesh, the one that closes the component; the brace that
                // closes "Mesh" stays.
                component = std::string(kMesh, std::strlen(kMesh) - 1);
                break;
        }
        if (unit(rng) < 0.3f) component += R"(, "IsTrigger": true)";
        component += "}";
        // Every seventh object gets a second collider a metre above its centre, in the object's
        // own scaled and turned space, so one object can give two hits.
        if (i % 7 == 0) component += R"(, {"type": "SphereCollider", "Center": [0, 1, 0], "Radius": 0.4})";
        objects += std::string(objects.empty() ? "" : ",") + R"({"name": "o)" + std::to_string(i) +
                   R"(", "layer": )" + (i % 2 ? "\"Props\"" : "\"Default\"") + R"(, "position": [)" +
                   std::to_string(across(rng)) + ", " + std::to_string(across(rng) * 0.2f) + ", " +
                   std::to_string(across(rng)) + R"(], "rotation": [)" + std::to_string(turn(rng)) + ", " +
                   std::to_string(turn(rng)) + ", " + std::to_string(turn(rng)) + R"(], "scale": [)" +
                   std::to_string(0.5f + unit(rng)) + ", " + std::to_string(0.5f + unit(rng)) + ", " +
                   std::to_string(0.5f + unit(rng)) + R"(], "components": [)" + component + "]}";
    }
    ASSERT_TRUE(f.LoadText(R"({"objects": [)" + objects + "]}"));
    f.Step();
    // Some directions are not of unit length, such as (1, 0.2, 0), and one length is 0; both casts
    // receive the same values, so they have to treat them alike.
    struct Cast {
        float Radius, Length;
        Vec3 Direction;
        uint32_t Mask;
        QueryTriggers Triggers;
    } casts[] = {
        {12, 0.1f, {0, 1, 0}, Layers::kAll, QueryTriggers::Collide},
        {12, 0, {0, 1, 0}, Layers::kAll, QueryTriggers::Collide},
        {3, 0.5f, {1, 0.2f, 0}, Layers::kAll, QueryTriggers::Collide},
        {1, 0.3f, {0, -1, 1}, Layers::Mask("Props"), QueryTriggers::Ignore},
        {3, 1, {0, -1, 0}, Layers::kAll, QueryTriggers::Collide},  // a crystal's look for its prisoner
    };
    // The sequence number tells apart two colliders on one object. Distances are rounded to whole
    // millimetres, so 0.1234 is written as 123 and smaller differences within the same millimetre
    // do not count.
    auto answer = [](const std::vector<RaycastHit>& hits) {
        std::string s;
        for (const RaycastHit& h : hits)
            s += h.Object().Name() + "#" + std::to_string(h.Collider->Sequence()) + "@" +
                 std::to_string(std::llround(h.Distance * 1000)) + " ";
        return s;
    };
    int compared = 0, hit = 0;
    // One vector serves every short cast, so the call has to replace what the previous one left;
    // hits that lingered would show up as a different answer.
    std::vector<RaycastHit> shortHits;
    for (const Cast& c : casts)
        for (int i = 0; i < 150; ++i) {
            const Vec3 from(across(rng), across(rng) * 0.2f, across(rng));
            auto full = Physics::SphereCastAll(from, c.Radius, c.Direction, c.Length, c.Mask, c.Triggers);
            Physics::ShortSphereCastAll(from, c.Radius, c.Direction, shortHits, c.Length, c.Mask, c.Triggers);
            EXPECT_EQ(answer(shortHits), answer(full))
                << "radius " << c.Radius << " from (" << from.x << ", " << from.y << ", " << from.z << ")";
            ++compared;
            hit += !full.empty();
        }
    // Two empty answers also match. Of the 5 x 150 = 750 casts, more than 375 must hit something,
    // or the agreement would prove little.
    EXPECT_GT(hit, compared / 2);
}

}  // namespace
