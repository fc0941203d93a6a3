// BatteryBugGuage: the gadget's battery gauge and the process-wide battery. While the gauge is shown
// and the beam runs the battery drains 5 a second; the gauge shows the battery as a level bar from
// red through yellow to green and as the picture of a green, yellow or red battery bug.
// Reads from the scene: BatteryLevelImage, the three battery-bug pictures; its own AnimatedUIElement.
// Offers: BatteryBugJuice, BatteryBugDrain, Show, Hide.
#pragma once

#include "platform/core/TypeInfo.h"

class AnimatedUIElement;
namespace platform {
class Image;
class RectTransform;
}  // namespace platform

class BatteryBugGuage final : public platform::Component {
public:
    platform::Ref<platform::Image> BatteryLevelImage;
    // Percent of battery; never saved, so it carries over in memory only.
    static inline float BatteryBugJuice = 100;
    // The beam is running.
    static inline bool BatteryBugDrain = false;
    platform::Ref<platform::Image> BatteryBugGreenImage;
    platform::Ref<platform::Image> BatteryBugYellowImage;
    platform::Ref<platform::Image> BatteryBugRedImage;

    static void ResetStatics() {
        BatteryBugJuice = 100;
        BatteryBugDrain = false;
    }

    void Show();
    void Hide();
    bool IsShown() const { return show; }

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    static void Describe(platform::TypeInfo<BatteryBugGuage>& t);

private:
    void Drain(float dt);
    void ShowPictures(float juice);
    void ShowLevel(float juice);

    bool show = true;
    platform::Ref<platform::RectTransform> batteryBugLevel;
    platform::Ref<AnimatedUIElement> animatedUIElement;
};
