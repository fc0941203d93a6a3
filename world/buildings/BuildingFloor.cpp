/*
 * Rebuilds the storey's area list from scratch whenever the component starts.
 */
#include "world/buildings/BuildingFloor.h"

#include "world/areas/Area.h"

void BuildingFloor::OnStart() {
    areas.clear();
    for (Area* area : GetObject().GetComponentsInChildren<Area>())
        areas.push_back(area);
}
