// Canvas: the root of a UI tree. Reads from the scene: RenderMode (ScreenSpace: in pixels, origin
// at the bottom-left, covering the screen; WorldSpace: placed in the scene by its Transform and
// sized by its RectTransform) and SortingOrder (higher canvases draw over lower ones and take the
// pointer first). A screen-space canvas keeps its own rectangle at the screen's size. Pointer
// events reach a canvas only through an enabled UIRaycaster on its object.
#pragma once

#include <array>

#include "platform/core/TypeInfo.h"

namespace platform {

enum class CanvasRenderMode { ScreenSpace, WorldSpace };
inline constexpr std::array<EnumEntry<CanvasRenderMode>, 2> EnumEntries(CanvasRenderMode) {
    return {{{CanvasRenderMode::ScreenSpace, "ScreenSpace"}, {CanvasRenderMode::WorldSpace, "WorldSpace"}}};
}

class Canvas : public Component {
public:
    static void Describe(TypeInfo<Canvas>& t) {
        t.Field("RenderMode", &Canvas::renderMode_);
        t.Field("SortingOrder", &Canvas::sortingOrder_);
    }

    void OnCreate() override { GetObject().MarkUIElement(); }

    CanvasRenderMode GetRenderMode() const { return renderMode_; }
    void SetRenderMode(CanvasRenderMode mode);
    int GetSortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);

    bool ScreenSpace() const { return renderMode_ == CanvasRenderMode::ScreenSpace; }
    // A canvas inside another canvas is part of that one.
    bool IsRoot() const;

private:
    CanvasRenderMode renderMode_ = CanvasRenderMode::ScreenSpace;
    int sortingOrder_ = 0;
};

}  // namespace platform
