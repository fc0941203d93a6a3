// BuildingFloorWallcap: tags the wall-cap mesh shown in place of a hidden upper storey. The storey
// switches turn the mesh renderer of its object on and off.
#pragma once

#include "platform/core/TypeInfo.h"

namespace platform {
class MeshRenderer;
}

class BuildingFloorWallcap final : public platform::Component {
public:
    static void Describe(platform::TypeInfo<BuildingFloorWallcap>& t) {
        t.Summary("Tags the wall-cap mesh shown in place of a hidden upper storey.");
    }

    platform::Ref<platform::MeshRenderer> meshRenderer;  // kept for the scenes; nothing sets or reads it
};
