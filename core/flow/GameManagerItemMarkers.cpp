// The item markers: up to ten markers over the items around the hero that he could take.
#include "characters/base/BaseCharacter.h"
#include "core/flow/GameManager.h"
#include "interface/items/ConsumableItem.h"
#include "interface/items/ConsumableItemContainer.h"
#include "platform/physics/Physics.h"

namespace {

constexpr float kMarkerRadius = 12;
// So short a sweep makes the cast little more than a sphere of radius 12 around the hero.
constexpr float kMarkerCastLength = 0.1f;
const platform::Vec3 kMarkerLift(0, 0.01f, 0);

// Before the backpack only the things worn or held in hand can be taken.
bool TakenWithoutBackpack(ConsumableItemType type) {
    return type == ConsumableItemType::Backpack || type == ConsumableItemType::Slingshot ||
           type == ConsumableItemType::Sword || type == ConsumableItemType::Duveru;
}

}  // namespace

// The pool is filled from the front in hit order and the rest is hidden: with three items in
// reach, markers 0 to 2 are placed and 3 to 9 are switched off. Without a hero the whole pool is
// hidden.
void GameManager::UpdateConsumableMarkers() {
    BaseCharacter* hero = CurrentPlayerCharacter.Get();
    size_t index = 0;
    if (hero) {
        for (const platform::RaycastHit& hit :
             platform::Physics::SphereCastAll(hero->GetTransform().Position(), kMarkerRadius,
                                              platform::Vec3(0, 1, 0), kMarkerCastLength)) {
            auto* item = hit.Object().GetComponent<ConsumableItem>();
            // Once the pool is used up the remaining hits are skipped, so with more than ten items
            // the cast's order decides which are marked.
            if (!item || !item->Enabled() || !item->IsVisible || index >= basicSelectorMarkers.size())
                continue;
            if (!hero->WearingBackpack && !TakenWithoutBackpack(item->Type)) continue;
            platform::Object* marker = basicSelectorMarkers[index].Get();
            if (!marker) continue;
            ConsumableItemContainer* container = item->Container.Get();
            // An item in a container is marked where the container says, not at its own position.
            platform::Vec3 at = container ? container->GetMarkerPosition() : item->GetTransform().Position();
            marker->SetActive(true);
            marker->GetTransform().SetPosition(at + kMarkerLift);
            ++index;
        }
    }
    for (; index < basicSelectorMarkers.size(); ++index)
        if (platform::Object* marker = basicSelectorMarkers[index].Get()) marker->SetActive(false);
}
