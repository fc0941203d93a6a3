// The touch-controls scene with its hero, stick, camera buttons and action-button carousel, loaded
// and run past the carousel's settling (the inactive buttons shrink away 0.5 s after start).
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/base/BaseCharacter.h"
#include "core/flow/GameManager.h"
#include "interface/controls/ButtonPad.h"
#include "interface/controls/CustomButton.h"
#include "interface/controls/DPad.h"
#include "interface/controls/GamePanel.h"
#include "interface/controls/UIManager.h"
#include "platform/ui/RectTransform.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/support/SceneFixture.h"

namespace vovo::test {

// The raw pointers are borrowed from the scene that f holds, so they are good only until another
// scene is loaded. Load fills them in order, from the UIManager down through its panel to the pad
// and the stick.
class UIGame : public ::testing::Test {
protected:
    void SetUp() override { Load(); }

    // An ASSERT macro returns from the function it stands in, so a failed load leaves the pointers
    // null; as SetUp is the caller, gtest then skips the test body.
    void Load() {
        ASSERT_TRUE(f.LoadFixture("ui-game-controls")) << f.LastError();
        f.StepSeconds(1.2f);
        ui = UIManager::Current();
        ASSERT_NE(ui, nullptr);
        panel = ui->GamePanel.Get();
        pad = panel->ButtonPad.Get();
        dpad = panel->DPad.Get();
        hero = GameManager::CurrentPlayerCharacter.Get();
        ASSERT_NE(hero, nullptr);
    }

    template <class T>
    T* Get(const std::string& path) {
        // The qualified name picks the free function; a plain Get would find this member again.
        return vovo::test::Get<T>(f, path);
    }

    static platform::Vec2 Centre(platform::RectTransform& r) {
        platform::Vec3 p = r.PivotWorldPosition();
        return {p.x, p.y};
    }
    platform::Vec2 StickCentre() { return Centre(*Get<platform::RectTransform>("Canvas/GamePanel/DPad")); }
    float StickHalfWidth() {
        // Half the distance in x between corners 0 and 3: corners at x 40 and 240 give 100.
        auto c = Get<platform::RectTransform>("Canvas/GamePanel/DPad")->WorldCorners();
        return (c[3].x - c[0].x) / 2;
    }
    platform::Vec2 ButtonCentre(const char* name) {
        return Centre(*Get<platform::RectTransform>(std::string("Canvas/GamePanel/ButtonPad/") + name));
    }
    platform::Vec2 CameraButtonCentre(const char* name) {
        return Centre(*Get<platform::RectTransform>(std::string("Canvas/GamePanel/") + name));
    }

    // Turns the carousel until the named button is shown, then lets it settle.
    void ShowWeapon(const std::string& name) {
        // Eight turns at most, so a name the carousel lacks does not loop forever. If the button
        // is already shown, no turn is made.
        for (int i = 0; i < 8 && !(pad->ActiveButton && pad->ActiveButton->GetObject().Name() == name); ++i)
            pad->ChangeWeapon();
        ASSERT_EQ(pad->ActiveButton->GetObject().Name(), name);
        f.StepSeconds(0.6f);
    }
    CustomButton* ShownButton() { return pad->ActiveButton.Get(); }

    SceneFixture f;
    UIManager* ui = nullptr;
    GamePanel* panel = nullptr;
    ButtonPad* pad = nullptr;
    DPad* dpad = nullptr;
    BaseCharacter* hero = nullptr;
};

}  // namespace vovo::test
