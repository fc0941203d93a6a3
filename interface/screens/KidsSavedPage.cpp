/*
 * Tallies freed kids per school zone in six static counters and paints the page's figures from
 * them. Creation walks the scene tree once and sorts the figure images into one list per zone, and
 * a refresh then compares each figure's place in its list with that zone's counter. Counting
 * raises the counter first and looks for a page afterwards, so the tally is right even when there
 * is nothing to repaint. Collecting must come before the first refresh, because empty lists paint
 * nothing.
 */
#include "interface/screens/KidsSavedPage.h"

#include <string>

#include "core/flow/GameUtils.h"
#include "interface/controls/UIManager.h"
#include "interface/screens/Notebook.h"
#include "platform/core/Services.h"
#include "platform/ui/Image.h"

CurrentInstance<KidsSavedPage> KidsSavedPage::current;

namespace {
const platform::Color kFreed{0, 0, 0, 1};
const platform::Color kCaged{0, 0, 0, 0.25f};

bool StartsWith(const std::string& s, std::string_view prefix) {
    return s.size() >= prefix.size() && s.compare(0, prefix.size(), prefix) == 0;
}
}  // namespace

void KidsSavedPage::Describe(platform::TypeInfo<KidsSavedPage>& t) {
    t.Summary(
        "The notebook's tally of freed kids, one figure per kid of each of the six school zones, dark for "
        "each kid freed there.");
    t.Method("RefreshUI", &KidsSavedPage::RefreshUI);
}

void KidsSavedPage::ResetStatics() {
    for (int* counter : ZoneCounters())
        *counter = 0;
    current.Clear();
}

KidsSavedPage* KidsSavedPage::Current() {
    // The remembered page wins; otherwise the one the notebook holds is stored, so later calls end
    // here. Null comes back when the UI manager, its notebook or the page is absent.
    if (KidsSavedPage* page = current.Get()) return page;
    if (UIManager* ui = UIManager::Current())
        if (Notebook* notebook = ui->Notebook.Get())
            if (KidsSavedPage* page = notebook->KidsSavedPage.Get()) {
                current.Set(page);
                return page;
            }
    return nullptr;
}

void KidsSavedPage::OnCreate() {
    current.Set(this);
    CollectFigures();
}

std::vector<platform::Ref<platform::Image>>* KidsSavedPage::ZoneList(const std::string& zoneName) {
    std::vector<platform::Ref<platform::Image>>* lists[] = {&Zone1Kids, &Zone2Kids, &Zone3Kids,
                                                            &Zone4Kids, &Zone5Kids, &Zone6Kids};
    // The whole name must match: "Zone3" gives the third list, while "Zone7" or "Zone3b" gives
    // null and the caller skips that object.
    for (int zone = 1; zone <= 6; ++zone)
        if (zoneName == "Zone" + std::to_string(zone)) return lists[zone - 1];
    return nullptr;
}

void KidsSavedPage::CollectFigures() {
    for (platform::Object* zone : GameUtils::GetAllChildrenRecursive(GetObject())) {
        if (!StartsWith(zone->Name(), "Zone")) continue;
        auto* list = ZoneList(zone->Name());
        if (!list) continue;
        // Figures are appended in traversal order, which decides the order in which they darken.
        for (platform::Object* figure : GameUtils::GetAllChildrenRecursive(*zone)) {
            const std::string& name = figure->Name();
            // The prefix test runs first, so the name is not empty when back() reads its last
            // letter.
            if (!StartsWith(name, "Figure") || name.back() == 's') continue;
            if (platform::Image* image = figure->GetComponent<platform::Image>()) list->push_back(image);
        }
    }
}

void KidsSavedPage::RefreshUI() {
    const std::vector<platform::Ref<platform::Image>>* lists[] = {&Zone1Kids, &Zone2Kids, &Zone3Kids,
                                                                  &Zone4Kids, &Zone5Kids, &Zone6Kids};
    const std::array<int*, 6> counters = ZoneCounters();
    for (int zone = 0; zone < 6; ++zone)
        for (size_t i = 0; i < lists[zone]->size(); ++i)
            if (platform::Image* figure = (*lists[zone])[i].Get())
                figure->SetColor(static_cast<int>(i) < *counters[zone] ? kFreed : kCaged);
}

void KidsSavedPage::IncrementKidSaved() {
    const std::array<int*, 6> counters = ZoneCounters();
    const std::string& scene = platform::Scenes::ActiveName();
    for (int zone = 1; zone <= 6; ++zone)
        if (scene == "HighSchool_Zone" + std::to_string(zone)) ++*counters[zone - 1];
    if (KidsSavedPage* page = Current()) page->RefreshUI();
}
