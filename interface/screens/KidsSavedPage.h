// KidsSavedPage: the notebook's tally of freed kids, one figure per kid of each of the six school
// zones, dark for each kid freed there. The six zone counters are process-wide; the inventory
// record saves and restores them, and only the zone scenes count.
// Reads from the scene: the figure images below objects named "Zone1" to "Zone6" (names starting
// with "Figure" and not ending in "s"). Offers: Current, IncrementKidSaved, RefreshUI.
#pragma once

#include <array>
#include <vector>

#include "core/flow/CurrentInstance.h"
#include "platform/core/TypeInfo.h"

namespace platform {
class Image;
}

class KidsSavedPage final : public platform::Component {
public:
    static inline int Zone1KidsSaved = 0;
    static inline int Zone2KidsSaved = 0;
    static inline int Zone3KidsSaved = 0;
    static inline int Zone4KidsSaved = 0;
    static inline int Zone5KidsSaved = 0;
    static inline int Zone6KidsSaved = 0;
    // The six counters above, zone 1 first.
    static std::array<int*, 6> ZoneCounters() {
        return {&Zone1KidsSaved, &Zone2KidsSaved, &Zone3KidsSaved,
                &Zone4KidsSaved, &Zone5KidsSaved, &Zone6KidsSaved};
    }

    std::vector<platform::Ref<platform::Image>> Zone1Kids;
    std::vector<platform::Ref<platform::Image>> Zone2Kids;
    std::vector<platform::Ref<platform::Image>> Zone3Kids;
    std::vector<platform::Ref<platform::Image>> Zone4Kids;
    std::vector<platform::Ref<platform::Image>> Zone5Kids;
    std::vector<platform::Ref<platform::Image>> Zone6Kids;

    // The tally page: this scene's, found by search, else the notebook's (the page may lie on an
    // inactive leaf that no search sees).
    static KidsSavedPage* Current();
    // Counts one freed kid for the active scene's zone, then recolours the page. The count does
    // not need a page: a scene without a notebook still counts its kids.
    static void IncrementKidSaved();
    void RefreshUI();

    void OnCreate() override;
    void OnStart() override { RefreshUI(); }
    void OnDestroy() override { current.ClearIf(this); }

    static void ResetStatics();
    static void Describe(platform::TypeInfo<KidsSavedPage>& t);

private:
    void CollectFigures();
    std::vector<platform::Ref<platform::Image>>* ZoneList(const std::string& zoneName);

    static CurrentInstance<KidsSavedPage> current;
};
