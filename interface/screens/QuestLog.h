// QuestLog: the quest page of the notebook. The entries (a task's text and whether it is done) are
// process-wide and kept in the order they were added; the page draws the open ones first and the
// done ones after them in grey, and the six "save all kids" tasks show the live zone counts.
// Reads from the scene: TextObjects, the page's lines from top to bottom.
// Offers: Add and Complete (through the scene's page when there is one), AddItem, CompleteItem,
// ClearItems, the open and done texts for the inventory record, and the redraw that the notebook
// calls when it turns to the page.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/TypeInfo.h"

namespace platform {
class Text;
}

class QuestLog final : public platform::Component {
public:
    // Text and done flag, in the order the entries were added. Outlives every scene; the inventory
    // record saves and restores it.
    static inline std::vector<std::pair<std::string, bool>> questItems;

    std::vector<platform::Ref<platform::Text>> TextObjects;

    // Adds an open entry unless the text is one already (open or done), then redraws.
    void AddItem(const std::string& item);
    // Marks an existing entry done, then redraws; an unknown text is ignored.
    void CompleteItem(const std::string& item);
    // The same changes without a page to redraw, for callers in a scene without a quest log.
    static bool AddEntry(const std::string& item);
    static bool CompleteEntry(const std::string& item);
    // What the game's triggers and scripts call: through the scene's quest page when it has one, so
    // that the page redraws, else on the entries alone (the record and the next page show them).
    static void Add(const std::string& item);
    static void Complete(const std::string& item);
    static void ClearItems() { questItems.clear(); }
    // Replaces every entry with the saved ones, as ClearItems, AddEntry of each open text, then
    // AddEntry and CompleteEntry of each done text would, in time linear in the entries.
    static void RestoreEntries(const std::vector<std::string>& open, const std::vector<std::string>& done);
    static std::vector<std::string> GetCompletedItems() { return Texts(true); }
    static std::vector<std::string> GetNewItems() { return Texts(false); }
    void UpdateUI() { updateUI(); }
    void updateUI();
    static std::string getUIText(const std::string& text);

    void OnStart() override { updateUI(); }

    static void ResetStatics() { questItems.clear(); }
    static void Describe(platform::TypeInfo<QuestLog>& t);

private:
    static std::vector<std::string> Texts(bool done);
    static std::pair<std::string, bool>* Find(const std::string& item);
};
