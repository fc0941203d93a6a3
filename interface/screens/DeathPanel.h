// DeathPanel: the overlay of a level that covers the screen when the hero dies. 2 s after the death
// it copies its tile 441 times into a 21 by 21 grid and pops the tiles in along an inward spiral;
// 5.538 s after the death it reloads the level, or the basement once that is unlocked. Its exit
// button leaves for the title scene; it is hidden during play and shows with the tiles, so a player
// can leave a death for the title instead of waiting for the reload.
//
// Reads from the scene: the tile template, the first Image below the panel's own object (a square
// of 100 units on a canvas that the grid covers), and the exit button, the first Button below it,
// bound to ExitToMenu.
#pragma once

#include <array>

#include "platform/core/TypeInfo.h"

namespace platform {
class Button;
class Image;
}  // namespace platform

class DeathPanel final : public platform::Component {
public:
    static constexpr int kSize = 21;

    std::array<std::array<platform::Ref<platform::Image>, kSize>, kSize> images;  // [column][row]
    platform::Ref<platform::Image> startImage;
    int currentX = 0;
    int currentY = 0;
    int startX = 0;
    int endX = kSize - 1;
    int startY = 0;
    int endY = kSize - 1;
    bool reverseX = false;
    bool reverseY = false;  // read nowhere
    bool createGrid = false;
    bool gridBuilt = false;

    void CreateGrid();
    void LoadNextScene();
    void PumpGrid();
    void ExitToMenu();

    void OnStart() override;
    void OnUpdate() override;

    static void Describe(platform::TypeInfo<DeathPanel>& t);

private:
    platform::Ref<platform::Button> exitButton;
    void ShowExitButton(bool show);
};
