// AreaManager: keeps every character on the layer of the area it stands in, and relights the level
// when the hero enters another area: one indoor area of each layer has its lights on (the entered
// one, and for every other layer the area nearest by doors), outdoor areas keep theirs, and the
// entered area loses its lid and its ceiling.
// Each frame it tests the hero on every frame whose cyclic character index is even, and one other
// character, each with a short ray down onto a floor marker.
// Reads from the scene: LidMaterial; every Area, BaseCharacter and Door when created; the LevelRoot's
// name for the zone key.
// Offers: Current, CurrentArea and PreviousArea, the floor test and the area change.
#pragma once

#include <string>
#include <vector>

#include "core/flow/CurrentInstance.h"
#include "platform/core/TypeInfo.h"
#include "platform/render/MeshRenderer.h"

class Area;
class BaseCharacter;
class Door;

class AreaManager final : public platform::Component {
public:
    platform::Vec3 DoorAxis{0, 1, 0};  // read nowhere
    float DoorSpeed = 3;               // read nowhere
    std::vector<platform::Ref<Door>> AllDoors;
    std::vector<platform::Ref<Area>> AllAreas;
    platform::Material LidMaterial;
    std::vector<platform::Ref<BaseCharacter>> AllCharacters;
    int currentCharacterIndex = 0;
    platform::Ref<Area> PreviousArea;
    platform::Ref<Area> CurrentArea;
    std::string currentZone;
    std::string lastFloorName;

    static AreaManager* Current() { return current.Get(); }
    static void ResetStatics() { current.Clear(); }

    void AreaChangeCheck();
    bool doAreaChangeCheck(BaseCharacter* character);
    void changeArea(Area& area, BaseCharacter& character);
    void initializeLidsAndCeilings();
    // Level preparation (vovo --wire), never called in play: each door's two areas and the areas'
    // neighbours from the floors below the door, and each area's lids, surfaces and centre.
    void initializeDoorsAndAreas();

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    static void Describe(platform::TypeInfo<AreaManager>& t);

private:
    void takeActivatedCharacters();
    void relight(Area& entered);

    // Characters inactive when the manager was created; each joins AllCharacters once activated.
    std::vector<platform::Ref<BaseCharacter>> waitingCharacters;
    // Kept between relights so that a change allocates nothing once they have grown.
    std::vector<Area*> queue;
    std::vector<Area*> visited;
    uint32_t litLayers = 0;
    static CurrentInstance<AreaManager> current;
};
