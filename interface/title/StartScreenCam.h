// StartScreenCam: the title scene's camera and intro. The camera flies over the grid; at 17.288 s
// (or at once on a press before the music reaches 14.5 s) the stone bursts into five pieces with a
// shake, the grid and logo appear a second later and the buttons fade in a second after that; the
// title music then loops its middle stretch. Continue is shown only when a save record exists and
// brings the hero back where it says; new game clears every record and every progress value and
// starts the scene chosen in the level list. Both leave through the black-out screen.
//
// Reads from the scene: the logo, grid, effects, stone and pieces, the two buttons with a label
// each, the level list (its entries are scene names) and the title music on its own object.
#pragma once

#include <string>

#include "platform/core/TypeInfo.h"

namespace platform {
class AudioSource;
class Button;
class Dropdown;
class ParticleEffect;
class Text;
}  // namespace platform

class StartScreenCam final : public platform::Component {
public:
    platform::Vec3 startPosition{0};
    platform::Ref<platform::Object> Logo;
    platform::Ref<platform::Object> Grid;
    platform::Ref<platform::ParticleEffect> LightingBolt;
    platform::Ref<platform::ParticleEffect> Explosion;
    platform::Ref<platform::Object> WholeStone;
    platform::Ref<platform::Object> Stone1;
    platform::Ref<platform::Object> Stone2;
    platform::Ref<platform::Object> Stone3;
    platform::Ref<platform::Object> Stone4;
    platform::Ref<platform::Object> Stone5;
    platform::Ref<platform::Button> NewGameButton;
    platform::Ref<platform::Button> ContinueButton;
    platform::Ref<platform::Dropdown> LevelSelectDropdown;
    platform::Ref<platform::Text> newGameButtonText;
    platform::Ref<platform::Text> continueButtonText;
    bool brokeStone = false;
    platform::Vec3 shakeOffset{0};
    bool separateStone = false;
    float exp = 0;
    int shakeReverse = 1;
    platform::Ref<platform::AudioSource> audioSource;
    bool fadeInButtons = false;
    std::string continueScene;
    platform::Vec3 continuePosition{0};

    void NewGameButtonPress();
    void ContinueButtonPress();
    void LoadHighSchoolZone1();

    void BreakStone();
    void SeparateStone();
    void FadeInButtons();
    void ShakeReverse();
    void Shake();

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    static void Describe(platform::TypeInfo<StartScreenCam>& t);

private:
    double MusicTime() const;
    void ResetProgress();
};
