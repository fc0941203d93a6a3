// OkPrompt: the prompt shown when the hero finds an air vent; its OK button leads to the level map's
// vent screen. It slides down into view and back up out of it by the panel approach, and shows the
// scene's vent grate. A tap on a vent already known skips the prompt and opens the vent screen.
// Reads from the scene: ventMeshFilter; the first vent door (a Door flagged Teleport); the LevelMap.
// Offers: Show(newVent), HideAll, OkPress, IsShowing.
#pragma once

#include "interface/easing/PanelApproach.h"
#include "platform/core/TypeInfo.h"

namespace platform {
class MeshRenderer;
}

class OkPrompt final : public platform::Component {
public:
    platform::Ref<platform::MeshRenderer> ventMeshFilter;
    bool isShowing = false;

    void Show(bool newVent);
    void HideAll(bool triggerEvent);
    void HideAll() { HideAll(true); }
    void OkPress();
    bool IsShowing() const { return isShowing; }
    const PanelApproach& Approach() const { return approach; }

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    static void Describe(platform::TypeInfo<OkPrompt>& t);

private:
    PanelApproach approach{PanelApproach::Law::OkPrompt};
};
