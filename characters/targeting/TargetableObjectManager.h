// TargetableObjectManager: the scene's one targeting manager. When the level starts it gives every
// character, door, light switch, vase and beaker of the active scene a TargetableObject, links
// characters, doors and switches to theirs and keeps the list. It also offers a nearest-neighbour
// step over that list, which nothing in the game calls.
// Reads from the scene: BasicSelectMarker (kept for the scene; nothing reads it).
#pragma once

#include <vector>

#include "platform/core/TypeInfo.h"

class TargetableObject;

class TargetableObjectManager final : public platform::Component {
public:
    std::vector<platform::Ref<TargetableObject>> TargetableObjects;
    platform::Ref<platform::Object> BasicSelectMarker;

    void UpdateNeighbors();

    void OnStart() override;

    static void Describe(platform::TypeInfo<TargetableObjectManager>& t);

private:
    void addTargetableObjectComponents();
    void setClosestNeighbor(TargetableObject& target);
    TargetableObject* Add(platform::Object& object);

    int currentIndex = 0;
};
