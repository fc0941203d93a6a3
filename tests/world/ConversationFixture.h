// The conversation scene: the hero, Milo, the coach (with a portrait pose) and a ghost, the
// conversation manager with its portrait camera, the dialog box, walk-in and optional triggers,
// and the five level scripts that hear of a conversation's end.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "characters/base/BaseCharacter.h"
#include "core/flow/GameManager.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/support/SceneFixture.h"
#include "world/conversations/ConversationManager.h"
#include "world/conversations/ConversationTrigger.h"
#include "world/conversations/DialogBox.h"

namespace vovo::test {

class ConversationScene : public ::testing::Test {
protected:
    explicit ConversationScene(float dt = 1.0f / 60.0f) : f(dt) {}

    void SetUp() override {
        ASSERT_TRUE(f.LoadFixture("conv-talk")) << f.LastError();
        f.Step(2);
        manager = ConversationManager::Current();
        ASSERT_NE(manager, nullptr);
        box = Get<DialogBox>("Canvas/Dialog Box");
        hero = GameManager::CurrentPlayerCharacter.Get();
        ASSERT_NE(hero, nullptr);
    }

    template <class T>
    T* Get(const std::string& path) {
        return vovo::test::Get<T>(f, path);
    }
    BaseCharacter* Character(const std::string& name) { return Get<BaseCharacter>(name); }
    ConversationTrigger* Trigger(const std::string& name) {
        platform::Object* o = f.World().Find(name);
        if (!o)  // inactive objects are not found by name: look below the roots
            for (const auto& root : f.World().Roots())
                if (root->Name() == name) o = root.get();
        return o ? o->GetComponent<ConversationTrigger>() : nullptr;
    }

    // The grid's letters, row after row, with the spaces at the end of the last row dropped.
    std::string Shown() const {
        std::string out;
        for (int r = 0; r < DialogBox::Rows; ++r)
            for (int c = 0; c < DialogBox::Columns; ++c)
                out += box->CellText(r, c);
        out.erase(out.find_last_not_of(' ') + 1);
        return out;
    }

    void WalkHeroTo(const platform::Vec3& at) {
        hero->GetTransform().SetPosition(at);
        f.Step(2);
    }

    SceneFixture f;
    ConversationManager* manager = nullptr;
    DialogBox* box = nullptr;
    BaseCharacter* hero = nullptr;
};

}  // namespace vovo::test
