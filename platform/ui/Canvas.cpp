#include "platform/ui/Canvas.h"

namespace platform {

bool Canvas::IsRoot() const {
    Object* parent = GetTransform().Parent();
    return !parent || !parent->GetComponentInParent<Canvas>(true);
}

}  // namespace platform
