// The combat fixture: the hero with sword, scepter, slingshot and gadget; "Armoury", an enemy who
// carries every weapon and a held item; a plain enemy and an ally with swords; Odysseus with his
// spear; a vase, a force-field beam, the zone 6 script and a damage volume, each far from the rest.
// Every held weapon's trigger starts parked far in front of its holder; tests bring it in.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "characters/base/BaseCharacter.h"
#include "platform/animation/Animator.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/support/SceneFixture.h"

namespace vovo::test {

class Combat : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(f.LoadFixture("char-combat")) << f.LastError();
        f.Step();
        hero = Character("Vovo");
        armoury = Character("Armoury");
    }

    BaseCharacter* Character(const std::string& name) { return Get<BaseCharacter>(f, name); }
    platform::Animator& AnimatorOf(BaseCharacter& c) { return *c.GetComponent<platform::Animator>(); }

    // Brings a held weapon's trigger to a point in front of its holder, at chest height.
    void Reach(const std::string& weaponPath, float ahead) {
        f.Find(weaponPath)->GetTransform().SetLocalPosition({0, 1, ahead});
    }
    void Park(const std::string& weaponPath) {
        f.Find(weaponPath)->GetTransform().SetLocalPosition({0, 1, 60});
    }

    SceneFixture f;
    EventLog events;
    BaseCharacter* hero = nullptr;
    BaseCharacter* armoury = nullptr;
};

}  // namespace vovo::test
