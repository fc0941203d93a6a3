/*
 * Builds the list of targets at level start and links each character, door and switch to its
 * entry. UpdateNeighbors then works over that list in small steps: each call handles one entry in
 * turn and, besides, the current hero. Both go through setClosestNeighbor, which keeps the nearest
 * other target in ClosestNeighbor.
 */
#include "characters/targeting/TargetableObjectManager.h"

#include "characters/base/BaseCharacter.h"
#include "characters/targeting/TargetableObject.h"
#include "core/flow/GameManager.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "world/doors/Door.h"
#include "world/lights/LightSwitch.h"
#include "world/props/Beaker.h"
#include "world/props/Vase.h"

void TargetableObjectManager::Describe(platform::TypeInfo<TargetableObjectManager>& t) {
    t.Summary("The scene's one targeting manager.");
    t.Field("BasicSelectMarker", &TargetableObjectManager::BasicSelectMarker);
    t.Method("UpdateNeighbors", &TargetableObjectManager::UpdateNeighbors);
}

void TargetableObjectManager::OnStart() {
    addTargetableObjectComponents();
}

TargetableObject* TargetableObjectManager::Add(platform::Object& object) {
    auto* target = object.AddComponent<TargetableObject>();
    // The collider is looked up once here; a target without one stays in the list but takes no
    // part in the neighbour search.
    target->collider = object.GetComponent<platform::Collider>();
    TargetableObjects.push_back(target);
    return target;
}

// Inactive objects count too: the aliens a level releases later start inactive, and without a target
// they could never be tapped or aimed at. One walk of the scene finds all five kinds.
void TargetableObjectManager::addTargetableObjectComponents() {
    std::vector<BaseCharacter*> characters;
    std::vector<Door*> doors;
    std::vector<LightSwitch*> lights;
    std::vector<Vase*> vases;
    std::vector<Beaker*> beakers;
    platform::FindObjectsOfTypesIncludingInactive(characters, doors, lights, vases, beakers);
    for (BaseCharacter* character : characters) {
        TargetableObject* target = Add(character->GetObject());
        target->BaseCharacter = character;
        // Characters are linked both ways, so that code holding a character, such as the hero's
        // step in UpdateNeighbors, reaches its target without a search.
        character->TargetableObject = target;
    }
    for (Door* door : doors)
        Add(door->GetObject())->Door = door;
    for (LightSwitch* light : lights)
        Add(light->GetObject())->LightSwitch = light;
    for (Vase* vase : vases)
        Add(vase->GetObject());
    for (Beaker* beaker : beakers)
        Add(beaker->GetObject());
}

void TargetableObjectManager::UpdateNeighbors() {
    if (!TargetableObjects.empty()) {
        // The list is public and may have shrunk since the last call, so the index is checked
        // before use.
        if (currentIndex >= static_cast<int>(TargetableObjects.size())) currentIndex = 0;
        TargetableObject* entry = TargetableObjects[currentIndex].Get();
        if (entry && entry->GetObject().ActiveInHierarchy())
            setClosestNeighbor(*entry);
        else
            TargetableObjects.erase(TargetableObjects.begin() + currentIndex);
    }
    if (BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get())
        if (TargetableObject* own = hero->TargetableObject.Get()) setClosestNeighbor(*own);
    // With three entries the index runs 0, 1, 2, 0. An empty list also gives 0, as 1 >= 0.
    currentIndex = currentIndex + 1 >= static_cast<int>(TargetableObjects.size()) ? 0 : currentIndex + 1;
}

void TargetableObjectManager::setClosestNeighbor(TargetableObject& target) {
    // Distances are measured between collider centres; an entry without a collider has no place.
    platform::Collider* own = target.collider.Get();
    if (!own) return;
    platform::Vec3 centre = own->Bounds().Center;
    auto distanceTo = [&](TargetableObject& other) {
        platform::Collider* c = other.collider.Get();
        // Real distances are never negative, so -1 can stand for "no collider".
        return c ? glm::distance(centre, c->Bounds().Center) : -1.0f;
    };
    for (auto& ref : TargetableObjects) {
        TargetableObject* other = ref.Get();
        // The target itself would win at distance 0, so it is left out along with dead references,
        // inactive objects and those switched off for targeting.
        if (!other || other == &target || !other->GetObject().ActiveInHierarchy() || !other->IsTargetable)
            continue;
        float d = distanceTo(*other);
        if (d < 0) continue;
        TargetableObject* current = target.ClosestNeighbor.Get();
        // The kept neighbour is measured afresh, as both may have moved: if it is now 4 away, a
        // candidate at 3 replaces it.
        if (!current || d < distanceTo(*current)) target.ClosestNeighbor = other;
    }
}
