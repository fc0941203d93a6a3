// UIGeometry: the triangles of every canvas, batched for drawing. Plain rectangles and text share
// the font atlas, so a run of them is one batch; a sprite, a raw texture or a camera's target
// starts a new batch only when its texture differs from the one before. UIGeometry keeps the lists
// from frame to frame and rebuilds them only after a change (World::UIVersion); they hold plain
// pointers that are good until the next rebuild.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {

class Camera;
class Canvas;
class RawImage;
class Text;
class World;

struct UIVertex {
    Vec3 Position{0};  // world space (pixels on a screen canvas)
    Vec2 Uv{0};
    Color Tint;
};

enum class UITextureKind { Atlas, Asset, CameraTarget };

struct UIBatch {
    UITextureKind Kind = UITextureKind::Atlas;
    std::string_view Asset;          // for Asset: a path under assets/ (the element's own string)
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
// ones by sorting order (ties in hierarchy order). Builds afresh, reusing out's storage.
void BuildUIGeometry(World& world, std::vector<UIDrawList>& out);

// The drawn UI of one world, rebuilt only when something that shapes it changed: the world's UI
// version (setters, moves, enables and layout of UI elements), the screen's size, the camera a
// raw image shows or whether it draws into a texture, and the texts (a plain field the game may
// write). While a dropdown's list is open it is rebuilt every frame (its entries are a plain list
// the game may edit).
class UIGeometry {
public:
    // True when the lists were rebuilt.
    bool Update(World& world);
    const std::vector<UIDrawList>& Lists() const { return lists_; }
    // Moves on with every rebuild: a drawing backend uploads again when it differs.
    uint64_t Version() const { return version_; }

private:
    struct CameraUse {
        Ref<RawImage> Image;
        const Camera* Source = nullptr;
        bool ToTexture = false;
    };
    struct TextUse {
        const Text* Label = nullptr;
        std::string Value;
    };
    bool UpToDate(World& world) const;

    std::vector<UIDrawList> lists_;
    const World* world_ = nullptr;
    uint64_t builtAt_ = 0;  // the world's UI version the lists were built from
    uint64_t version_ = 0;
    int screenWidth_ = 0, screenHeight_ = 0;
    bool openList_ = false;
    std::vector<CameraUse> cameras_;
    std::vector<TextUse> texts_;  // kept with their storage, so a rebuild allocates little
};

// The active root canvases in drawing order; the second form reuses out's storage.
std::vector<Canvas*> CanvasesInDrawOrder(World& world);
void CanvasesInDrawOrder(World& world, std::vector<Canvas*>& out);

}  // namespace platform
