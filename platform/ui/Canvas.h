// Canvas: the root of a UI tree. Reads from the scene: RenderMode (ScreenSpace: in pixels, origin
// at the bottom-left, covering the screen; WorldSpace: placed in the scene by its Transform and
// sized by its RectTransform) and SortingOrder (higher canvases draw over lower ones and take the
// pointer first). A screen-space canvas keeps its own rectangle at the screen's size. Pointer
// events reach a canvas only through an enabled UIRaycaster on its object.
//
// ScaleMode: ConstantPixelSize (one canvas unit is one pixel) or ScaleWithScreenSize (the canvas is
// laid out in units of ReferenceResolution and scaled to the screen). ScreenMatchMode picks the
// scale: Expand keeps the whole reference rectangle on screen (the smaller of width and height
// ratio), Shrink fills the screen with it (the larger), MatchWidthOrHeight blends the two ratios by
// MatchWidthOrHeight (0: follow the width, 1: follow the height).
#pragma once

#include <array>

#include "platform/core/TypeInfo.h"

namespace platform {

enum class CanvasRenderMode { ScreenSpace, WorldSpace };
inline constexpr std::array<EnumEntry<CanvasRenderMode>, 2> EnumEntries(CanvasRenderMode) {
    return {{{CanvasRenderMode::ScreenSpace, "ScreenSpace"}, {CanvasRenderMode::WorldSpace, "WorldSpace"}}};
}

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
inline constexpr std::array<EnumEntry<CanvasScaleMode>, 2> EnumEntries(CanvasScaleMode) {
    return {{{CanvasScaleMode::ConstantPixelSize, "ConstantPixelSize"},
             {CanvasScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"}}};
}

enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
inline constexpr std::array<EnumEntry<ScreenMatchMode>, 3> EnumEntries(ScreenMatchMode) {
    return {{{ScreenMatchMode::MatchWidthOrHeight, "MatchWidthOrHeight"},
             {ScreenMatchMode::Expand, "Expand"},
             {ScreenMatchMode::Shrink, "Shrink"}}};
}

class Canvas : public Component {
public:
    static void Describe(TypeInfo<Canvas>& t) {
        t.Summary("The root of a UI tree.");
        t.Field("RenderMode", &Canvas::renderMode_);
        t.Field("SortingOrder", &Canvas::sortingOrder_);
        t.Field("ScaleMode", &Canvas::scaleMode_);
        t.Field("ReferenceResolution", &Canvas::referenceResolution_);
        t.Field("ScreenMatchMode", &Canvas::matchMode_);
        t.Field("MatchWidthOrHeight", &Canvas::matchWidthOrHeight_);
    }

    Canvas() { Transform::HierarchyChanged(); }
    ~Canvas() override { Transform::HierarchyChanged(); }
    void OnCreate() override;
    void OnEnable() override;

    CanvasRenderMode GetRenderMode() const { return renderMode_; }
    void SetRenderMode(CanvasRenderMode mode);
    int GetSortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);
    CanvasScaleMode GetScaleMode() const { return scaleMode_; }
    void SetScaleMode(CanvasScaleMode mode);
    Vec2 GetReferenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vec2 size);
    ScreenMatchMode GetScreenMatchMode() const { return matchMode_; }
    void SetScreenMatchMode(ScreenMatchMode mode);
    float GetMatchWidthOrHeight() const { return matchWidthOrHeight_; }
    void SetMatchWidthOrHeight(float match);

    // Pixels per canvas unit on a screen of this size (1 for ConstantPixelSize, and for a
    // reference or screen without area).
    float ScaleFactor(Vec2 screen) const;

    bool ScreenSpace() const { return renderMode_ == CanvasRenderMode::ScreenSpace; }
    // A canvas inside another canvas is part of that one.
    bool IsRoot() const;

private:
    // A setting that shapes the layout: this object's rectangle is laid out again.
    void Relayout();

    CanvasRenderMode renderMode_ = CanvasRenderMode::ScreenSpace;
    int sortingOrder_ = 0;
    CanvasScaleMode scaleMode_ = CanvasScaleMode::ConstantPixelSize;
    Vec2 referenceResolution_{1280, 720};
    ScreenMatchMode matchMode_ = ScreenMatchMode::Expand;
    float matchWidthOrHeight_ = 0;
    mutable uint64_t rootAt_ = 0;  // the hierarchy version isRoot_ was found at
    mutable bool isRoot_ = true;
};

}  // namespace platform
