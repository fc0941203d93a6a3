// UIGeometry: the triangles of every canvas, batched for drawing. Plain rectangles and text share
// the font atlas, so a run of them is one batch; a sprite, a raw texture or a camera's target
// starts a new batch only when its texture differs from the one before. Built fresh for each
// drawn frame; it holds plain pointers that are good for that frame only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Camera;
class Canvas;
class World;

struct UIVertex {
    Vec3 Position{0};  // world space (pixels on a screen canvas)
    Vec2 Uv{0};
    Color Tint;
};

enum class UITextureKind { Atlas, Asset, CameraTarget };

struct UIBatch {
    UITextureKind Kind = UITextureKind::Atlas;
    std::string Asset;               // for Asset: a path under assets/
    const Camera* Source = nullptr;  // for CameraTarget
    uint32_t FirstIndex = 0;
    uint32_t IndexCount = 0;
};

struct UIDrawList {
    const Canvas* Source = nullptr;
    bool ScreenSpace = true;
    int Layer = 0;
    std::vector<UIVertex> Vertices;
    std::vector<uint32_t> Indices;
    std::vector<UIBatch> Batches;
};

// One list per active root canvas, in drawing order: world-space canvases first, then screen-space
// ones by sorting order (ties in hierarchy order).
void BuildUIGeometry(World& world, std::vector<UIDrawList>& out);

// The active root canvases in drawing order; the second form reuses out's storage.
std::vector<Canvas*> CanvasesInDrawOrder(World& world);
void CanvasesInDrawOrder(World& world, std::vector<Canvas*>& out);

}  // namespace platform
