// KeyUI: one key of the items screen, drawn as pieces that take the key's colour as they are found.
// Reads from the scene: KeyColor; the images among its children (its own image excluded).
// Offers: SetPieces, the colour table.
#pragma once

#include <vector>

#include "core/save/KeyColor.h"
#include "platform/core/TypeInfo.h"

namespace platform {
class Image;
}

class KeyUI final : public platform::Component {
public:
    std::vector<platform::Ref<platform::Image>> KeyPieces;
    ::KeyColor KeyColor = ::KeyColor::Red;

    // The colour of a key's found pieces.
    static platform::Color ColorOf(::KeyColor color);
    // Paints the first count pieces (at most all of them); the rest keep their colour.
    void SetPieces(int count);

    void OnCreate() override;

    static void Describe(platform::TypeInfo<KeyUI>& t);
};
