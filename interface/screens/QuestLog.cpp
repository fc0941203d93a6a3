/*
 * Keeps the process-wide list of quest entries and draws it onto the page's text lines. The static
 * entry functions change the list and report whether they found something to do, and the page's
 * own versions redraw only on that report. Add and Complete pick between the two by whether the
 * scene has a quest page. The entry's text is its key, so the live zone counts are put in while
 * drawing and never stored.
 */
#include "interface/screens/QuestLog.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "interface/controls/UIManager.h"
#include "interface/screens/KidsSavedPage.h"
#include "platform/ui/Text.h"

namespace {
const platform::Color kDoneGrey{0.5f, 0.5f, 0.5f, 1};
const platform::Color kOpenBlack{0, 0, 0, 1};
constexpr const char* kNothingYet = "Nothing yet, take a look around...";

// Null when the scene has no UI manager or the manager has no quest page; Add and Complete then
// change the list alone.
QuestLog* ScenePage() {
    UIManager* ui = UIManager::Current();
    return ui ? ui->QuestLog.Get() : nullptr;
}
}  // namespace

void QuestLog::Describe(platform::TypeInfo<QuestLog>& t) {
    t.Summary("The quest page of the notebook.");
    t.Field("TextObjects", &QuestLog::TextObjects);
    t.Method("UpdateUI", &QuestLog::UpdateUI);
}

// Matches the whole text exactly. The pointer leads into the vector, so it must not be kept across
// an add or a clear.
std::pair<std::string, bool>* QuestLog::Find(const std::string& item) {
    for (auto& entry : questItems)
        if (entry.first == item) return &entry;
    return nullptr;
}

bool QuestLog::AddEntry(const std::string& item) {
    // A done entry blocks the add too, so a finished quest does not reopen when its trigger fires
    // again.
    if (Find(item)) return false;
    questItems.emplace_back(item, false);
    return true;
}

bool QuestLog::CompleteEntry(const std::string& item) {
    auto* entry = Find(item);
    if (!entry) return false;
    // Completing a done entry again still returns true, which costs a redraw but changes nothing.
    entry->second = true;
    return true;
}

void QuestLog::RestoreEntries(const std::vector<std::string>& open, const std::vector<std::string>& done) {
    questItems.clear();
    questItems.reserve(open.size() + done.size());
    std::unordered_map<std::string_view, size_t> index;  // views into the callers' texts
    index.reserve(open.size() + done.size());
    for (const std::string& text : open)
        if (index.try_emplace(text, questItems.size()).second) questItems.emplace_back(text, false);
    // A text in both lists keeps its place among the open ones and is marked done. Open A, B with
    // done B, C gives A open at 0, B done at 1 and C done at 2.
    for (const std::string& text : done) {
        auto [at, added] = index.try_emplace(text, questItems.size());
        if (added)
            questItems.emplace_back(text, true);
        else
            questItems[at->second].second = true;
    }
}

void QuestLog::AddItem(const std::string& item) {
    if (AddEntry(item)) updateUI();
}

void QuestLog::CompleteItem(const std::string& item) {
    if (CompleteEntry(item)) updateUI();
}

void QuestLog::Add(const std::string& item) {
    if (QuestLog* page = ScenePage())
        page->AddItem(item);
    else
        AddEntry(item);
}

void QuestLog::Complete(const std::string& item) {
    if (QuestLog* page = ScenePage())
        page->CompleteItem(item);
    else
        CompleteEntry(item);
}

std::vector<std::string> QuestLog::Texts(bool done) {
    std::vector<std::string> out;
    for (const auto& [text, isDone] : questItems)
        if (isDone == done) out.push_back(text);
    return out;
}

std::string QuestLog::getUIText(const std::string& text) {
    const std::array<int*, 6> counters = KidsSavedPage::ZoneCounters();
    // Only the exact starting text with 0/40 is replaced. With 12 kids counted in zone 3, "Save
    // all kids in Zone 3 (0/40)" is shown with (12/40). Zones count from 1 and the counters from
    // 0, hence the -1.
    for (int zone = 1; zone <= 6; ++zone) {
        std::string head = "Save all kids in Zone " + std::to_string(zone) + " (";
        if (text == head + "0/40)") return head + std::to_string(*counters[zone - 1]) + "/40)";
    }
    return text;
}

void QuestLog::updateUI() {
    // Open entries first, done ones after, each group in the order it was added.
    std::vector<const std::pair<std::string, bool>*> sorted;
    // Sorting pointers leaves questItems itself in the order of adding, which the saved record
    // relies on.
    for (const auto& entry : questItems)
        sorted.push_back(&entry);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto* a, const auto* b) { return !a->second && b->second; });

    for (size_t i = 0; i < TextObjects.size(); ++i) {
        platform::Text* line = TextObjects[i].Get();
        if (!line) continue;
        // Lines beyond the last entry are blanked to remove older text; entries beyond the last
        // line are not drawn.
        if (i >= sorted.size()) {
            line->SetText("");
            continue;
        }
        std::string shown = getUIText(sorted[i]->first);
        // A zone that reaches 40/40 turns grey even before its entry is completed, but it stays
        // among the open ones because the sort looks at the flag alone.
        bool grey = sorted[i]->second || shown.find("40/40") != std::string::npos;
        line->SetText(shown);
        line->SetColor(grey ? kDoneGrey : kOpenBlack);
    }
    // Comes after the loop, which has just blanked this first line.
    if (sorted.empty() && !TextObjects.empty())
        if (platform::Text* first = TextObjects[0].Get()) {
            first->SetText(kNothingYet);
            first->SetColor(kOpenBlack);
        }
}
