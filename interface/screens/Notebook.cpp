/*
 * Slides the book in and out of view and turns its leaves by timed calls. Showing or hiding
 * changes the target position, and the frame update steps the transform towards it. currentPage
 * counts the leaves turned open, so it is also the index of the next leaf to open; each turn moves
 * it by one and restacks the leaves around it. Turns, page switching and the slide out run as
 * scheduled calls, which is why opening first cancels those still waiting. The leaves must be
 * collected at creation before any of this has an effect.
 */
#include "interface/screens/Notebook.h"

#include "core/events/GameEvents.h"
#include "core/flow/GameUtils.h"
#include "core/save/GameSettings.h"
#include "interface/controls/UIManager.h"
#include "interface/items/ConsumableItem.h"
#include "interface/screens/InventoryManager.h"
#include "interface/screens/ItemsScreen.h"
#include "interface/screens/ItemsScreenSlot.h"
#include "interface/screens/Page.h"
#include "interface/screens/QuestLog.h"
#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Toggle.h"

using platform::Vec3;

void Notebook::Describe(platform::TypeInfo<Notebook>& t) {
    t.Summary(
        "The game's menu, a book that slides into view in front of the camera and whose leaves swing open "
        "one by one.");
    t.Field("StreamingEnabledToggle", &Notebook::StreamingEnabledToggle);
    t.Field("ShadowsEnabledToggle", &Notebook::ShadowsEnabledToggle);
    t.Field("SwipeToRotateCameraToggle", &Notebook::SwipeToRotateCameraToggle);
    t.Field("PageContainer", &Notebook::PageContainer);
    t.Field("CheatCodeField", &Notebook::CheatCodeField);
    t.Field("KidsSavedPage", &Notebook::KidsSavedPage);
    t.Method("Show", &Notebook::Show);
    t.Method("Hide", &Notebook::Hide);
    t.Method("GoToGameSettings", &Notebook::GoToGameSettings);
    t.Method("GoToQuestLog", &Notebook::GoToQuestLog);
    t.Method("GoToKidsSaved", &Notebook::GoToKidsSaved);
    t.Method("GoToMain", &Notebook::GoToMain);
    t.Method("NextPage", &Notebook::NextPage);
    t.Method("PrevPage", &Notebook::PrevPage);
    t.Method("ResetPages", &Notebook::ResetPages);
    t.Method("SetPageDepth", &Notebook::SetPageDepth);
    t.Method("EnablePages", &Notebook::EnablePages);
    t.Method("DisablePages", &Notebook::DisablePages);
    t.Method("UpdateTargetPosition", &Notebook::UpdateTargetPosition);
    t.Method("OnStreamingEnabledChanged", &Notebook::OnStreamingEnabledChanged, true);
    t.Method("OnShadowsEnabledChanged", &Notebook::OnShadowsEnabledChanged, true);
    t.Method("OnSwipeToRotateCameraChanges", &Notebook::OnSwipeToRotateCameraChanges, true);
    t.Method("CheatCodeFieldChange", &Notebook::CheatCodeFieldChange);
}

// The hidden place is 5 to the right in the parent's space.
void Notebook::OnCreate() {
    // Only direct children of the container count, and their order there is the leaf order that
    // currentPage indexes. Without a container the list stays empty and turning opens nothing.
    pages.clear();
    if (platform::Object* container = PageContainer.Get())
        for (const auto& child : container->GetTransform().Children())
            if (Page* page = child->GetComponent<Page>()) pages.emplace_back(page);
    // The place set in the scene is read before the book is moved away; in the other order the
    // hidden place would be recorded as the open one.
    approach.enabledPosition = GetTransform().LocalPosition();
    approach.disabledPosition = approach.enabledPosition + Vec3(5, 0, 0);
    GetTransform().SetLocalPosition(approach.disabledPosition);
    approach.targetPosition = approach.disabledPosition;
    isShowing = false;
    DisablePages();
    WireSwitches();
}

// A switch reports its new state to its handler; a handler bound by name in the scene would get no
// state, so the book listens to its own switches.
void Notebook::WireSwitches() {
    if (StreamingEnabledToggle)
        StreamingEnabledToggle->AddValueChangedHandler([this](bool on) { OnStreamingEnabledChanged(on); });
    if (ShadowsEnabledToggle)
        ShadowsEnabledToggle->AddValueChangedHandler([this](bool on) { OnShadowsEnabledChanged(on); });
    if (SwipeToRotateCameraToggle)
        SwipeToRotateCameraToggle->AddValueChangedHandler(
            [this](bool on) { OnSwipeToRotateCameraChanges(on); });
}

// The switches are set without their change handlers, so starting a scene neither rewrites the
// settings file nor ticks.
void Notebook::OnStart() {
    // Settings are loaded here only if nothing has loaded them yet, and if loading leaves none, a
    // default-built set fills the switches.
    if (!GameSettings::Current) GameSettings::Load();
    GameSettings settings = GameSettings::Current ? *GameSettings::Current : GameSettings{};
    if (StreamingEnabledToggle) StreamingEnabledToggle->SetIsOn(settings.StreamingEnabled);
    if (ShadowsEnabledToggle) ShadowsEnabledToggle->SetIsOn(settings.ShadowsEnabled);
    if (SwipeToRotateCameraToggle) SwipeToRotateCameraToggle->SetIsOn(settings.SwipeToRotateCamera);
    SetShadows();
}

void Notebook::OnUpdate() {
    float dt = platform::Time::DeltaTime();
    approach.isShowing = isShowing;
    approach.Step(GetTransform(), dt);
    // nextPages and prevPages test for exactly 0, so the countdown has to land on it. From 0.01 a
    // frame of 0.016 gives -0.006, which still blocks turns until the next frame sets 0.
    if (coolDown > 0)
        coolDown -= dt;
    else
        coolDown = 0;
}

void Notebook::QuickSlot(bool show) {
    InventoryManager* screens = InventoryManager::Current();
    ItemsScreen* items = screens ? screens->ItemsScreen.Get() : nullptr;
    ItemsScreenSlot* slot = items ? items->QuickSlot.Get() : nullptr;
    if (!slot) return;
    if (show)
        slot->Show();
    else
        slot->Hide();
}

// A reopened book cancels what its last close and turns still had pending, so it is never blank.
void Notebook::Show() {
    isShowing = true;
    Cancel(&Notebook::DisablePages);
    Cancel(&Notebook::NextPage);
    Cancel(&Notebook::PrevPage);
    Cancel(&Notebook::SetPageDepth);
    ResetPages();
    Cancel(&Notebook::UpdateTargetPosition);
    approach.targetPosition = approach.enabledPosition;
    // The leaves become active at 0.1 s, before the first one turns at 0.2 s. That turn opens leaf
    // 0 and leaves currentPage at 1.
    Schedule(&Notebook::EnablePages, 0.1f);
    Schedule(&Notebook::NextPage, 0.2f);
    GameUtils::TriggerEvent(GameEvents::MenusOpenNotebook);
    QuickSlot(false);
}

void Notebook::Hide() {
    // The leaves are told to close at once, the book starts to slide away after 0.4 s, and the
    // leaves are switched off after 1 s. currentPage keeps its value until the next Show resets
    // it.
    for (const auto& page : pages)
        if (page) page->open = false;
    isShowing = false;
    Cancel(&Notebook::UpdateTargetPosition);
    Schedule(&Notebook::UpdateTargetPosition, 0.4f);
    Schedule(&Notebook::DisablePages, 1);
    GameUtils::TriggerEvent(GameEvents::MenusCloseNotebook);
    QuickSlot(true);
}

void Notebook::GoToGameSettings() {
    // The count is relative to the current leaf: from currentPage 1, two turns end at 3, with
    // leaves 2 and 3 as the open spread.
    nextPages(2);
}

void Notebook::GoToQuestLog() {
    nextPages(4);
    // The log is refreshed even when the cooldown has refused the turn.
    UIManager* ui = UIManager::Current();
    if (QuestLog* log = ui ? ui->QuestLog.Get() : nullptr) log->updateUI();
}

void Notebook::GoToKidsSaved() {
    nextPages(6);
}
void Notebook::GoToMain() {
    // From currentPage 5 this makes four turns back and ends at 1, the state Show opens in. At 1
    // or 0 no turn is scheduled, but the cooldown still starts.
    prevPages(currentPage - 1);
}

void Notebook::nextPages(int count) {
    // A request made during the cooldown is dropped, not queued. An accepted one spreads its turns
    // out, so a count of 4 runs at 0.2, 0.4, 0.6 and 0.8 s.
    if (coolDown != 0) return;
    for (int i = 1; i <= count; ++i)
        Schedule(&Notebook::NextPage, 0.2f * static_cast<float>(i));
    coolDown = 1;
}

void Notebook::prevPages(int count) {
    if (coolDown != 0) return;
    for (int i = 1; i <= count; ++i)
        Schedule(&Notebook::PrevPage, 0.2f * static_cast<float>(i));
    coolDown = 1;
}

void Notebook::NextPage() {
    platform::Log::Debug("Next Page");
    if (currentPage < static_cast<int>(pages.size())) {
        if (Page* page = pages[currentPage].Get()) page->open = true;
        currentPage += 1;
        // After the increment, currentPage - 1 is the leaf just opened, so only odd leaves raise
        // the event. Going from 1 to 3 opens leaves 1 and 2 and raises it once.
        if ((currentPage - 1) % 2 == 1) GameUtils::TriggerEvent(GameEvents::MenusTurnPage);
    }
    SetPageDepth();
}

void Notebook::PrevPage() {
    if (currentPage > 0) {
        currentPage -= 1;
        if (Page* page = pages[currentPage].Get()) page->open = false;
        if (currentPage % 2 == 0) GameUtils::TriggerEvent(GameEvents::MenusTurnPage);
    }
    // The restacking waits 0.2 s here, unlike in NextPage, so the closing leaf keeps its depth for
    // that long.
    Schedule(&Notebook::SetPageDepth, 0.2f);
}

void Notebook::ResetPages() {
    for (const auto& page : pages)
        if (page) page->ForceClose();
    // The index goes back together with the leaves, because NextPage takes the leaf at currentPage
    // to be still closed.
    currentPage = 0;
}

// The two leaves of the open spread lie at depth 0 with live controls; the others step back by half
// a unit per leaf of distance.
void Notebook::SetPageDepth() {
    int count = static_cast<int>(pages.size());
    // This pass disables the buttons of every leaf first, so that only those armed below end up
    // live. With currentPage 3 of six leaves the depths become 1.5, 1, 0.5, 0, 0.5 and 1.
    for (int i = 0; i < count; ++i) {
        Page* page = pages[i].Get();
        if (!page) continue;
        platform::Transform& tr = page->GetTransform();
        Vec3 p = tr.LocalPosition();
        tr.SetLocalPosition({p.x, p.y, static_cast<float>(std::abs(i - currentPage)) * 0.5f});
        page->DisableButtons();
    }
    // The range test matters at the ends: once all leaves are open, currentPage equals count and
    // there is no leaf at that index or the next.
    auto arm = [&](int i, bool controls) {
        if (i < 0 || i >= count || !pages[i]) return;
        Page& page = *pages[i];
        if (controls) page.EnableButtons();
        page.GetTransform().SetLocalScale(Vec3(1));
    };
    // The last opened leaf is one step from currentPage, so the pass above put it at 0.5; it is
    // brought forward to 0 to lie level with its partner.
    if (currentPage > 0 && pages[currentPage - 1]) {
        platform::Transform& tr = pages[currentPage - 1]->GetTransform();
        Vec3 p = tr.LocalPosition();
        tr.SetLocalPosition({p.x, p.y, 0});
        arm(currentPage - 1, true);
    }
    arm(currentPage, true);
    // The leaf behind the spread gets its full scale, but its buttons stay disabled until a turn
    // brings it forward.
    arm(currentPage + 1, false);
}

void Notebook::EnablePages() {
    for (const auto& page : pages)
        if (page) page->GetObject().SetActive(true);
}

void Notebook::DisablePages() {
    for (const auto& page : pages) {
        if (!page) continue;
        // Leaves are closed before they are switched off, so EnablePages brings them back closed.
        page->ForceClose();
        page->GetObject().SetActive(false);
    }
}

void Notebook::UpdateTargetPosition() {
    // isShowing is read when the call runs, not when it was scheduled, so a delayed call follows
    // the latest state.
    approach.targetPosition = isShowing ? approach.enabledPosition : approach.disabledPosition;
}
