// ConsumableItemContainer: a scene object (a box, a locker) that hides one item inside it. A second
// after it starts it takes the item lying within its bounds, hides the item's renderers and finds
// the floor under itself, where the item marker is drawn; a tap on it hands the item over.
// Reads from the scene: its own collider; the items and FloorSurface objects around it.
// Offers: Item (cleared by the tap that takes it), GetMarkerPosition.
#pragma once

#include "platform/core/TypeInfo.h"

class ConsumableItem;

class ConsumableItemContainer final : public platform::Component {
public:
    platform::Ref<ConsumableItem> Item;

    platform::Vec3 GetMarkerPosition() const { return markerPosition; }

    // Named call.
    void FindItem();

    void OnStart() override;

    static void Describe(platform::TypeInfo<ConsumableItemContainer>& t);

private:
    platform::Vec3 markerPosition{0};  // the floor under the container; the origin until found
};
