/*
 * Finds the interface hub on first request and keeps the reference, searching again whenever it is
 * empty; input points pass through CheckPoints unchanged.
 */
#include "interface/UIManager.h"

#include "platform/core/World.h"

platform::Ref<UIManager> UIManager::current;

UIManager* UIManager::Current() {
    if (!current) current = platform::FindObjectOfType<UIManager>();
    return current.Get();
}

void UIManager::ToggleDebugInterface() {
    if (DebugPanel) DebugPanel->GetObject().SetActive(!DebugPanel->GetObject().ActiveSelf());
}

void UIManager::CheckPoints(std::vector<platform::Vec2>& points) {
    (void)points;
}
