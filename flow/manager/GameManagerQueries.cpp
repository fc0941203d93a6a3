// The game manager's searches of the scene's characters.
#include "core/flow/GameManager.h"

#include <limits>

#include "characters/base/BaseCharacter.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"

using platform::Vec3;

// A short upward sphere cast gathers the candidates; a character met twice counts twice, which
// changes nothing since the first of equal distances wins.
BaseCharacter* GameManager::GetLivingBaseCharacterClosestTo(const Vec3& point, float radius, bool isEnemy) {
    BaseCharacter* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    static std::vector<platform::RaycastHit> hits;  // kept, so that a search allocates nothing
    platform::Physics::SphereCastAll(point, radius, Vec3(0, 1, 0), hits, 0.5f);
    for (const platform::RaycastHit& hit : hits) {
        auto* c = hit.Object().GetComponent<BaseCharacter>();
        if (!c || c->Dead || c->IsEnemy != isEnemy) continue;
        float d = glm::length(c->GetTransform().Position() - point);
        if (d < best) {
            best = d;
            nearest = c;
        }
    }
    return nearest;
}
