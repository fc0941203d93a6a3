#include "characters/enemies/TargetSweep.h"

#include "characters/base/BaseCharacter.h"
#include "characters/targeting/TargetableObject.h"
#include "core/flow/GameManager.h"
#include "platform/physics/Physics.h"

bool TargetSweep::IsCandidate(const BaseCharacter& sweeper, const BaseCharacter& other,
                              const BaseCharacter* hero) {
    if (other.Dead || other.IsEnemy == sweeper.IsEnemy) return false;
    if (other.GetObject().Layer() != sweeper.GetObject().Layer()) return false;
    bool isHero = &other == hero;
    return isHero ? !other.IsEnemy : other.IsEnemy;
}

bool TargetSweep::Run(BaseCharacter& sweeper) const {
    if (sweeper.CombatTarget) return true;
    const BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get();
    // Only the sweeper's own layer can hold a candidate, and the collider of a candidate is on its
    // character's object; casting against that layer alone keeps the candidates and their order and
    // leaves out floors, walls and the other areas.
    uint32_t ownLayer = 1u << sweeper.GetObject().Layer();
    static std::vector<platform::RaycastHit> hits;  // kept, so that a sweep allocates nothing
    platform::Physics::SphereCastAll(sweeper.GetTransform().Position(), Radius, Direction, hits, Length,
                                     ownLayer);
    for (const platform::RaycastHit& hit : hits) {
        BaseCharacter* other = hit.Object().GetComponent<BaseCharacter>();
        // A character without its targetable (a scene without targeting) cannot be aimed at.
        if (!other || !other->TargetableObject || !IsCandidate(sweeper, *other, hero)) continue;
        sweeper.CombatTarget = other->TargetableObject;
        return true;
    }
    return false;
}
