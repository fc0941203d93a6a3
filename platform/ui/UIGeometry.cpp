/*
 * Walks the enabled root canvases in drawing order and turns their images, raw images, labels and
 * expanded dropdown lists into vertices, indices and texture batches, one list per canvas. Build
 * does this walk for both entry points: BuildUIGeometry runs it unconditionally, while
 * UIGeometry::Update first asks UpToDate whether the inputs noted at the last build still hold.
 * What a build depended on beyond the UI version comes back through BuildReads, and Update stores
 * it for the next comparison.
 */
#include "platform/ui/UIGeometry.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace platform {

namespace {

// Appends to one draw list. Use has to choose a batch before Quad runs, because Quad adds its
// indices to whichever batch is last; each batch is therefore one unbroken run of the index array.
class Builder {
public:
    Builder(UIDrawList& list, const Font* font) : list_(list), font_(font) {}

    // The asset name is the element's own string, not a copy: good until the next rebuild.
    void Use(UITextureKind kind, std::string_view asset = {}, const Camera* source = nullptr) {
        if (!list_.Batches.empty()) {
            // Only the last batch may be joined: going back to an earlier one with the same
            // texture would change what is drawn over what.
            UIBatch& b = list_.Batches.back();
            if (b.Kind == kind && b.Asset == asset && b.Source == source) return;
            // A batch without indices, such as one opened for a label that gave no glyphs, is
            // taken over. Its FirstIndex is still right, since no index was added after it was
            // opened.
            if (b.IndexCount == 0) {
                b.Kind = kind;
                b.Asset = asset;
                b.Source = source;
                return;
            }
        }
        UIBatch b;
        b.Kind = kind;
        b.Asset = asset;
        b.Source = source;
        b.FirstIndex = static_cast<uint32_t>(list_.Indices.size());
        list_.Batches.push_back(b);
    }

    // Corners in local space of t: min and max; uvs at those corners.
    void Quad(const Transform& t, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const Color& tint) {
        // Indices count from the start of the list's vertices, not the batch's. With 8 vertices
        // present, base is 8 and the triangles are 8, 9, 10 and 8, 10, 11.
        auto base = static_cast<uint32_t>(list_.Vertices.size());
        list_.Vertices.push_back({t.TransformPoint(Vec3(min.x, min.y, 0)), uvMin, tint});
        list_.Vertices.push_back({t.TransformPoint(Vec3(min.x, max.y, 0)), {uvMin.x, uvMax.y}, tint});
        list_.Vertices.push_back({t.TransformPoint(Vec3(max.x, max.y, 0)), uvMax, tint});
        list_.Vertices.push_back({t.TransformPoint(Vec3(max.x, min.y, 0)), {uvMax.x, uvMin.y}, tint});
        list_.Indices.insert(list_.Indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        list_.Batches.back().IndexCount += 6;
    }

    void Plain(const Transform& t, const UIRect& r, const Color& tint) {
        if (!font_) return;
        Use(UITextureKind::Atlas);
        // All four corners get the same uv, so the quad samples one point of the atlas and the
        // tint gives its colour. This is what lets rectangles share a batch with text.
        Vec2 w = font_->WhiteUv();
        Quad(t, r.Min, r.Max, w, w, tint);
    }

    void Label(const Transform& t, const UIRect& r, const std::string& text, float size, TextAnchor align,
               const Color& tint) {
        if (!font_ || text.empty()) return;
        // A trailing newline counts as one more, empty line, which shifts middle and lower
        // alignment.
        int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
        // Descent is subtracted, so a negative one adds to the height. Ascent 20, descent -5, line
        // height 28 and three lines give 25 + 56 = 81.
        float height = font_->Ascent(size) - font_->Descent(size) +
                       font_->LineHeight(size) * static_cast<float>(lines - 1);
        int a = static_cast<int>(align);
        // Relies on TextAnchor being declared row by row, three to a row: MiddleRight is 5, so
        // column 2 and row 1.
        int column = a % 3, row = a / 3;
        // The first baseline sits an ascent below the block's top.
        float top = row == 0 ? r.Max.y : row == 1 ? r.Center().y + height * 0.5f : r.Min.y + height;
        float baseline = top - font_->Ascent(size);
        // Each line is aligned on its own.
        Use(UITextureKind::Atlas);
        size_t start = 0;
        thread_local std::vector<GlyphQuad> one;
        for (int line = 0; line < lines; ++line) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            std::string_view part(text.data() + start, end - start);
            one.clear();
            font_->Layout(part, size, one);
            float width = font_->Width(part, size);
            float left = column == 0 ? r.Min.x : column == 1 ? r.Center().x - width * 0.5f : r.Max.x - width;
            // Later lines go down, towards smaller y: with the baseline at 100 and a line height
            // of 28, the third line sits at 44.
            float y = baseline - font_->LineHeight(size) * static_cast<float>(line);
            for (const GlyphQuad& g : one)
                Quad(t, g.Min + Vec2(left, y), g.Max + Vec2(left, y), g.UvMin, g.UvMax, tint);
            // Steps over the newline. For "ab\ncd" start goes 0, 3, 6; the last is past the end,
            // but the line count stops the loop before it is used.
            start = end + 1;
        }
    }

private:
    UIDrawList& list_;
    const Font* font_;
};

}  // namespace

void CanvasesInDrawOrder(World& world, std::vector<Canvas*>& out) {
    out.clear();
    world.ForEachEnabled<Canvas>([&](Canvas& c) {
        if (c.IsRoot()) out.push_back(&c);
    });
    // A stable insertion sort: a handful of canvases, and no buffer to allocate each frame.
    auto before = [](const Canvas* a, const Canvas* b) {
        // The kind of canvas outranks the sorting order: a world-space canvas with order 10 still
        // comes before a screen canvas with order 0. Within either kind the sorting order decides.
        if (a->ScreenSpace() != b->ScreenSpace()) return !a->ScreenSpace();
        return a->GetSortingOrder() < b->GetSortingOrder();
    };
    // Neighbours swap only when one is strictly before the other, which keeps ties in the order
    // they were found.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && before(out[j], out[j - 1]); --j)
            std::swap(out[j], out[j - 1]);
}

std::vector<Canvas*> CanvasesInDrawOrder(World& world) {
    std::vector<Canvas*> canvases;
    CanvasesInDrawOrder(world, canvases);
    return canvases;
}

namespace {

// A drawn element by its exact type, compared by pointer: a rebuild casts nothing.
template <class T>
T* As(Component* c) {
    return &c->Type() == &TypeInfo<T>::Get() ? static_cast<T*>(c) : nullptr;
}

// What a build read beyond the world's UI version.
struct BuildReads {
    bool OpenList = false;
    // Both collections are optional; when left null, nothing is gathered.
    std::vector<RawImage*>* CameraImages = nullptr;
    std::vector<const Text*>* Texts = nullptr;
};

// The lists of the last frame keep their storage, so a steady frame allocates nothing.
void Build(World& world, std::vector<UIDrawList>& out, BuildReads& reads) {
    const Font* font = Font::Default(world.ContentDir());
    thread_local std::vector<Canvas*> canvases;
    thread_local std::vector<Dropdown*> open;
    CanvasesInDrawOrder(world, canvases);
    // Lists are paired with canvases by position, so a list may serve a different canvas than last
    // time. Everything in it is therefore reset below.
    if (out.size() > canvases.size()) out.resize(canvases.size());
    while (out.size() < canvases.size())
        out.emplace_back();
    for (size_t n = 0; n < canvases.size(); ++n) {
        Canvas* canvas = canvases[n];
        UIDrawList& list = out[n];
        list.Vertices.clear();
        list.Indices.clear();
        list.Batches.clear();
        list.Source = canvas;
        list.ScreenSpace = canvas->ScreenSpace();
        list.Layer = canvas->GetObject().Layer();
        Builder b(list, font);
        open.clear();
        canvas->GetObject().ForEachInHierarchy(
            [&](Object& o) {
                for (const auto& owned : o.Components()) {
                    Component* c = owned.get();
                    Image* image = As<Image>(c);
                    RawImage* raw = image ? nullptr : As<RawImage>(c);
                    // At most one of the three pointers is set, and g is null when the component
                    // is none of them.
                    Text* label = image || raw ? nullptr : As<Text>(c);
                    Graphic* g = image ? static_cast<Graphic*>(image)
                                 : raw ? static_cast<Graphic*>(raw)
                                       : label;
                    if (!g || !g->Enabled()) {
                        // A dropdown is not a drawn graphic itself, so it turns up here. It is set
                        // aside to be drawn after the walk.
                        if (auto* d = As<Dropdown>(c); d && d->IsExpanded()) open.push_back(d);
                        continue;
                    }
                    RectTransform* rt = g->Rect();
                    if (!rt) continue;
                    // A text on a laid-out element is a UI element's: its going moves the version on.
                    if (raw && raw->GetSourceCamera() && reads.CameraImages)
                        reads.CameraImages->push_back(raw);
                    // Noted before the transparency check, so a text that draws nothing now is
                    // still compared on the next update.
                    if (label && reads.Texts) reads.Texts->push_back(label);
                    const Color& color = g->GetColor();
                    if (color.a <= 0) continue;
                    // Reading the rectangle lays it out if needed, which can move the Transform,
                    // so it has to come before any corner is transformed.
                    UIRect r = rt->Rect();
                    const Transform& t = o.GetTransform();
                    if (image) {
                        if (image->GetSprite().empty()) {
                            b.Plain(t, r, color);
                        } else {
                            b.Use(UITextureKind::Asset, image->GetSprite());
                            b.Quad(t, r.Min, r.Max, {0, 0}, {1, 1}, color);
                        }
                    } else if (raw) {
                        // A camera that draws into a texture wins over the image's own texture;
                        // otherwise that texture is used, and with neither the image is skipped.
                        const Camera* cam = raw->GetSourceCamera();
                        if (cam && cam->RendersToTexture())
                            b.Use(UITextureKind::CameraTarget, {}, cam);
                        else if (!raw->GetTexture().empty())
                            b.Use(UITextureKind::Asset, raw->GetTexture());
                        else
                            continue;
                        b.Quad(t, r.Min, r.Max, {0, 0}, {1, 1}, color);
                    } else {
                        b.Label(t, r, label->GetText(), static_cast<float>(label->GetFontSize()),
                                label->GetAlignment(), color);
                    }
                }
            },
            false);
        // Open lists cover the rest of their canvas.
        if (!open.empty()) reads.OpenList = true;
        for (Dropdown* d : open) {
            RectTransform* rt = d->Rect();
            if (!rt) continue;
            const Transform& t = d->GetTransform();
            // Entry text is 60% of the dropdown's own height, but at least 8: a height of 30 gives
            // 18, a height of 10 gives 8 rather than 6.
            float size = std::max(8.0f, rt->Rect().Size().y * 0.6f);
            for (size_t i = 0; i < d->Options.size(); ++i) {
                UIRect r = d->EntryRect(i);
                bool selected = static_cast<int>(i) == d->Value();
                b.Plain(t, r, selected ? Color(0.8f, 0.85f, 1, 1) : Color(1, 1, 1, 1));
                // Insets the text by 6 at the left and right only, so an entry 100 wide leaves 88
                // for its label.
                UIRect inner{r.Min + Vec2(6, 0), r.Max - Vec2(6, 0)};
                b.Label(t, inner, d->Options[i], size, TextAnchor::MiddleLeft, Color(0.1f, 0.1f, 0.1f, 1));
            }
        }
    }
}

}  // namespace

void BuildUIGeometry(World& world, std::vector<UIDrawList>& out) {
    BuildReads reads;
    Build(world, out, reads);
}

bool UIGeometry::UpToDate(World& world) const {
    // The cheap comparisons come first and the string comparisons last. A UIGeometry that has
    // built nothing has a null world_, so its first update always builds.
    if (world_ != &world || builtAt_ != world.UIVersion() || openList_) return false;
    const Backend& backend = world.GetBackend();
    if (backend.ScreenWidth() != screenWidth_ || backend.ScreenHeight() != screenHeight_) return false;
    // A raw image's camera may go, or start or stop drawing into a texture, without a UI change.
    for (const CameraUse& use : cameras_) {
        const RawImage* image = use.Image.Get();
        if (!image) return false;
        const Camera* cam = image->GetSourceCamera();
        // The recorded camera pointer is only compared, never followed, as that camera may be
        // gone. When both are null there is no texture state to check.
        if (cam != use.Source || (cam && cam->RendersToTexture() != use.ToTexture)) return false;
    }
    // Every text that was enabled on an active object then is still there (its going would have
    // moved the version on), so the plain pointers are good.
    for (const TextUse& use : texts_)
        if (use.Label->Value != use.Value) return false;
    return true;
}

bool UIGeometry::Update(World& world) {
    if (UpToDate(world)) return false;
    // The version before building: a change the build itself makes (a first layout) rebuilds once more.
    world_ = &world;
    // Has to be read before Build: reading it afterwards would hide a change made during the
    // build, and the lists could stay stale.
    builtAt_ = world.UIVersion();
    screenWidth_ = world.GetBackend().ScreenWidth();
    screenHeight_ = world.GetBackend().ScreenHeight();
    thread_local std::vector<RawImage*> images;
    thread_local std::vector<const Text*> texts;
    images.clear();
    texts.clear();
    BuildReads reads;
    reads.CameraImages = &images;
    reads.Texts = &texts;
    Build(world, lists_, reads);
    openList_ = reads.OpenList;
    cameras_.resize(images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        const Camera* cam = images[i]->GetSourceCamera();
        cameras_[i].Image = images[i];
        cameras_[i].Source = cam;
        cameras_[i].ToTexture = cam && cam->RendersToTexture();
    }
    texts_.resize(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        texts_[i].Label = texts[i];
        // A copy, not a view: the game may write the label's string in place, and only a copy can
        // show the difference.
        texts_[i].Value = texts[i]->Value;
    }
    // Moves on even if the new triangles equal the old ones; it counts rebuilds, not differences.
    ++version_;
    return true;
}

}  // namespace platform
