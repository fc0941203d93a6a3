/*
 * Watches for the hero's death, then runs two independent timers: one builds a hidden grid of
 * tiles, the other loads the next scene. Once CreateGrid has set gridBuilt, OnUpdate calls
 * PumpGrid several times a frame, and each call reveals one tile and moves the cursor one step
 * along the spiral. The cursor and the four bounds are members, so the walk resumes where the
 * previous frame left it.
 */
#include "interface/screens/DeathPanel.h"

#include <vector>

#include "characters/base/BaseCharacter.h"
#include "core/flow/GameManager.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {
constexpr float kGridDelay = 2;
constexpr float kReloadDelay = 5.538f;
constexpr float kTile = 100;
constexpr platform::Vec2 kFirstTile{-910, -1000};
}  // namespace

void DeathPanel::Describe(platform::TypeInfo<DeathPanel>& t) {
    t.Method("CreateGrid", &DeathPanel::CreateGrid);
    t.Method("LoadNextScene", &DeathPanel::LoadNextScene);
    t.Method("PumpGrid", &DeathPanel::PumpGrid);
    t.Method("ExitToMenu", &DeathPanel::ExitToMenu);
}

// The template is the first image below the panel, never an image on the panel itself: copying the
// panel would copy this component with it.
void DeathPanel::OnStart() {
    for (platform::Image* image : GetObject().GetComponentsInChildren<platform::Image>(true)) {
        if (&image->GetObject() == &GetObject()) continue;
        startImage = image;
        break;
    }
    std::vector<platform::Button*> buttons = GetObject().GetComponentsInChildren<platform::Button>(true);
    if (!buttons.empty()) exitButton = buttons.front();
    ShowExitButton(false);
}

void DeathPanel::ShowExitButton(bool show) {
    if (platform::Button* button = exitButton.Get()) button->GetObject().SetActive(show);
}

void DeathPanel::OnUpdate() {
    BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get();
    // Dead stays set over many frames; createGrid lets only the first of them start the timers.
    // Both count from that frame, so the spiral has about 3.5 s before the reload.
    if (hero && hero->Dead && !createGrid) {
        createGrid = true;
        Schedule(&DeathPanel::CreateGrid, kGridDelay);
        Schedule(&DeathPanel::LoadNextScene, kReloadDelay);
    }
    if (gridBuilt && startY <= kSize / 2) {
        // 11 tiles a frame on the outer ring, one fewer for each ring inward.
        int steps = kSize / 2 + 1 - startY;
        for (int i = 0; i < steps; ++i)
            PumpGrid();
    }
}

void DeathPanel::CreateGrid() {
    platform::Image* tmpl = startImage.Get();
    // Without a template gridBuilt stays false and nothing is pumped, but the reload still runs on
    // its own timer.
    if (!tmpl) return;
    platform::Object& original = tmpl->GetObject();
    platform::Object* parent = original.GetTransform().Parent();
    for (int i = 0; i < kSize; ++i) {
        for (int j = 0; j < kSize; ++j) {
            platform::Object* copy = platform::Instantiate(original, parent);
            copy->SetActive(true);
            // Tiles are active but scaled to nothing; PumpGrid reveals one by setting its scale to
            // 1.
            copy->GetTransform().SetLocalScale(platform::Vec3(0));
            // The tile for i = 20, j = 20 lands at (-910 + 2000, -1000 + 2000) = (1090, 1000).
            if (auto* rect = copy->GetComponent<platform::RectTransform>())
                rect->SetAnchoredPosition(kFirstTile + kTile * platform::Vec2(i, j));
            images[i][j] = copy->GetComponent<platform::Image>();
        }
    }
    gridBuilt = true;
    ShowExitButton(true);
}

// Each ring is walked in two halves: x up then y up, and with reverseX set, x down then y down. On
// the first ring the cursor goes from (0,0) to (20,0) to (20,20), continues at (19,20) to (0,20),
// and ends at (0,1); the next ring starts at (1,1).
void DeathPanel::PumpGrid() {
    if (platform::Image* tile = images[currentX][currentY].Get())
        tile->GetTransform().SetLocalScale(platform::Vec3(1));
    // At the centre, (10,10), startX and endX are both 10. Later calls only set that tile's scale
    // again, so extra calls in a frame do no harm.
    if (startX >= endX) return;
    if (!reverseX) {
        if (currentX < endX) {
            ++currentX;
        } else if (currentY < endY) {
            ++currentY;
        } else {
            // The far corner is done: the right column and the first row leave the bounds, so the
            // way back cannot cover them again.
            reverseX = true;
            --endX;
            currentX = endX;
            ++startY;
        }
    } else {
        if (currentX > startX) {
            --currentX;
        } else if (currentY > startY) {
            --currentY;
        } else {
            // The ring is closed: the left column and the last row leave the bounds, and the
            // cursor steps right into the next ring.
            reverseX = false;
            currentX = startX + 1;
            ++startX;
            --endY;
        }
    }
}

void DeathPanel::LoadNextScene() {
    GameManager* gm = GameManager::Current();
    if (gm && gm->BasementUnlocked)
        platform::Scenes::Load("HighSchool_Basement");
    else
        platform::Scenes::Load(platform::Scenes::ActiveName());
}

void DeathPanel::ExitToMenu() {
    platform::Scenes::Load("StartScreen");
}
