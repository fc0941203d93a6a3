#include "tests/story/SideTrips.h"

#include <array>
#include <memory>

#include "interface/controls/ButtonPad.h"
#include "interface/controls/CustomButton.h"
#include "interface/controls/GamePanel.h"
#include "interface/controls/UIManager.h"
#include "interface/hud/Recticle.h"
#include "interface/inventory/AmmoInventoryItem.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/story/levels/Checks.h"

using platform::Vec2;
using platform::Vec3;

namespace vovo::story {

namespace {
constexpr float kDrawSeconds = 0.6f;  // a draw of more than a quarter second throws a cherry bomb
constexpr float kShotSeconds = 1;
}  // namespace

::testing::AssertionResult ContinueAt(StoryRun& run, size_t level, const std::string& scene) {
    const std::vector<SaveFiles>& starts = StoryLevelStarts();
    if (level >= starts.size())
        return ::testing::AssertionFailure() << "the whole run did not reach level " << level;
    RestoreSaves(starts[level], run.Fixture().DataDir());
    if (!run.Continue()) return ::testing::AssertionFailure() << "Continue did not bring the level back";
    if (run.Bot().Scene() != scene)
        return ::testing::AssertionFailure() << "Continue opened " << run.Bot().Scene() << ", not " << scene;
    return ::testing::AssertionSuccess();
}

// Shots of a kind that have left the band: copies of its template at the root of the scene.
int ShotsFlying(PlayerBot& bot, RangedAmmoType type) {
    int flying = 0;
    for (RangedAmmo* a : bot.Fixture().World().FindObjectsOfType<RangedAmmo>())
        flying += a->Type == type && !a->GetTransform().Parent();
    return flying;
}

// Turns the carousel to the slingshot, loads the kind from the ammunition wheel (its centre button
// opens the wheel, the kind's option closes it), faces the way and draws and lets go until a shot
// of the kind flies.
Goal ShootKind(std::string name, float limit, std::string kindPath, Vec3 facing) {
    struct Shooting {
        float drawn = 0, pressed = -1e9f;
        int before = -1;
    };
    auto s = std::make_shared<Shooting>();
    return {std::move(name), limit, [kindPath, facing, s](PlayerBot& bot) {
                ButtonPad* pad = Pad();
                UIManager* ui = UIManager::Current();
                Recticle* wheel = ui && ui->GamePanel ? ui->GamePanel->AmmoRecticle.Get() : nullptr;
                platform::Object* o = bot.Find(kindPath);
                RangedAmmo* kind = o ? o->GetComponent<RangedAmmo>() : nullptr;
                if (!pad || !wheel || !kind || !bot.HeroCanMove()) return false;
                if (s->before >= 0 && ShotsFlying(bot, kind->Type) > s->before) return true;
                if (!bot.Choose(pad->SlingshotButton.Get())) return false;
                bool loaded = wheel->Current && wheel->Current->RangedAmmo.Get() == kind;
                if (!loaded) {
                    s->drawn = 0;
                    if (bot.Now() - s->pressed < kPressEvery) return false;
                    CustomButton* press = wheel->CurrentButton.Get();
                    if (wheel->ShowingAll)
                        for (const auto& option : wheel->AmmoOptions)
                            if (option && option->Image &&
                                option->Image->GetSprite() == kind->RecticleImage &&
                                option->GetObject().ActiveInHierarchy())
                                press = option.Get();
                    Vec2 pixel;
                    if (press && PixelOf(bot, press->GetObject(), pixel)) bot.TapAt(pixel);
                    s->pressed = bot.Now();
                    return false;
                }
                bot.Steer(facing, 0.05f);
                if (s->drawn < kDrawSeconds) {
                    if (s->drawn == 0) s->before = ShotsFlying(bot, kind->Type);
                    bot.Hold(*pad->SlingshotButton);
                    s->drawn += bot.Fixture().Dt();
                } else if ((s->drawn += bot.Fixture().Dt()) > kDrawSeconds + kShotSeconds) {
                    s->drawn = 0;  // no shot left: another draw
                }
                return false;
            }};
}

}  // namespace vovo::story
