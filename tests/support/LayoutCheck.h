// LayoutCheck: holds a world's incremental UI layout to the full one. Installed on a world, it
// compares, right after each frame's layout pass, every rectangle of the drawn canvases (its
// rectangle, anchored position, local position and scale) with the same rectangle laid out from
// scratch (platform::LayOutFromScratch), and keeps the first difference it saw.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"

namespace vovo::test {

class LayoutCheck {
public:
    explicit LayoutCheck(platform::World& world);
    ~LayoutCheck();
    LayoutCheck(const LayoutCheck&) = delete;
    LayoutCheck& operator=(const LayoutCheck&) = delete;

    // Compares now; the layout pass calls it each frame.
    void Compare();

    int64_t Frames() const { return frames_; }
    int64_t Rectangles() const { return rectangles_; }  // compared, over every frame
    int64_t Differences() const { return differences_; }
    // The first difference: the frame, the object's path and both values; empty when none.
    const std::string& First() const { return first_; }

private:
    platform::World& world_;
    std::vector<platform::ScratchRect> scratch_;
    int64_t frames_ = 0, rectangles_ = 0, differences_ = 0;
    std::string first_;
};

}  // namespace vovo::test
