/*
 * Gathers the images below the key when it is created, then paints the first of them in the key's
 * colour, as many as SetPieces is told.
 */
#include "interface/hud/KeyUI.h"

#include <algorithm>

#include "platform/ui/Image.h"

void KeyUI::Describe(platform::TypeInfo<KeyUI>& t) {
    t.Summary("One key of the items screen, drawn as pieces that take the key's colour as they are found.");
    t.Field("KeyPieces", &KeyUI::KeyPieces);
    t.Field("KeyColor", &KeyUI::KeyColor);
}

platform::Color KeyUI::ColorOf(::KeyColor color) {
    switch (color) {
        case ::KeyColor::Red:
            return {1, 0, 0, 1};
        case ::KeyColor::Orange:
            return {0.8784314f, 0.50980395f, 0.078431375f, 1};
        case ::KeyColor::Pink:
            return {1, 0.4f, 0.8f, 1};
        case ::KeyColor::Yellow:
            return {1, 0.92156863f, 0.015686275f, 1};
        case ::KeyColor::Green:
            return {0, 1, 0, 1};
        case ::KeyColor::Blue:
            return {0, 0, 1, 1};
        case ::KeyColor::Purple:
            return {0.654902f, 0, 1, 1};
    }
    // A value without a case above gets a faint black.
    return {0, 0, 0, 0.12f};
}

// The key's own image is left out, so it never counts as a piece; whatever the scene listed is
// replaced.
void KeyUI::OnCreate() {
    KeyPieces.clear();
    platform::Image* own = GetComponent<platform::Image>();
    for (platform::Image* image : GetObject().GetComponentsInChildren<platform::Image>())
        if (image != own) KeyPieces.emplace_back(image);
}

// A count past the list is capped, and zero or less paints nothing. Pieces already coloured are
// not reset by a lower count.
void KeyUI::SetPieces(int count) {
    platform::Color color = ColorOf(KeyColor);
    int n = std::min(count, static_cast<int>(KeyPieces.size()));
    for (int i = 0; i < n; ++i)
        if (platform::Image* piece = KeyPieces[i].Get()) piece->SetColor(color);
}
