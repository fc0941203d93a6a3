// The item markers: up to ten markers over the items around the hero that he could take.
#include "characters/base/BaseCharacter.h"
#include "core/flow/GameManager.h"
#include "interface/items/ConsumableItem.h"
#include "interface/items/ConsumableItemContainer.h"
#include "platform/physics/Physics.h"

namespace {

const platform::Vec3 kMarkerLift(0, 0.01f, 0);

}  // namespace

// Replaces the contents of spots with at most count positions. The caller passes the number of its
// markers as count and then indexes them by spot without a further bounds check.
void GameManager::ConsumableMarkerSpots(const BaseCharacter& hero,
                                        const std::vector<platform::RaycastHit>& hits, size_t count,
                                        std::vector<platform::Vec3>& spots) {
    spots.clear();
    for (const platform::RaycastHit& hit : hits) {
        if (spots.size() >= count) break;
        auto* item = hit.Object().GetComponent<ConsumableItem>();
        if (!item || !item->Enabled() || !item->IsVisible) continue;
        if (!hero.WearingBackpack && !ConsumableItem::TakenWithoutBackpack(item->Type)) continue;
        // An item in a container is marked at the container's own marker position, any other at
        // its own. A loose item at (2, 1, 3) gives (2, 1.01, 3).
        ConsumableItemContainer* container = item->Container.Get();
        spots.push_back((container ? container->GetMarkerPosition() : item->GetTransform().Position()) +
                        kMarkerLift);
    }
}

void GameManager::UpdateConsumableMarkers() {
    // Kept between refreshes, so that a refresh allocates nothing.
    static std::vector<platform::RaycastHit> hits;
    static std::vector<platform::Vec3> spots;
    // The list is static and ConsumableMarkerSpots runs only when there is a hero, so without this
    // a missing hero would leave the last spots marked.
    spots.clear();
    if (BaseCharacter* hero = CurrentPlayerCharacter.Get()) {
        platform::Physics::ShortSphereCastAll(hero->GetTransform().Position(), kMarkerRadius,
                                              platform::Vec3(0, 1, 0), hits, kMarkerCastLength);
        ConsumableMarkerSpots(*hero, hits, basicSelectorMarkers.size(), spots);
    }
    size_t index = 0;
    for (const platform::Vec3& at : spots) {
        platform::Object* marker = basicSelectorMarkers[index].Get();
        if (!marker) break;  // the markers from a lost one on stay down
        marker->SetActive(true);
        marker->GetTransform().SetPosition(at);
        ++index;
    }
    // Goes on from where the placing loop stopped: with ten markers and three spots, markers 3 to
    // 9 are switched off.
    for (; index < basicSelectorMarkers.size(); ++index)
        if (platform::Object* marker = basicSelectorMarkers[index].Get()) marker->SetActive(false);
}
