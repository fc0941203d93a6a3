// LevelScriptHelpers: the small look-ups and switches every level script uses: the HUD's quick slot,
// the scene's black-out screen, a component's agent and character, and showing or hiding a
// component's object. Each takes a missing component or scene part as nothing to do.
#pragma once

class BaseCharacter;
class BlackOutScreen;
class ItemsScreenSlot;

namespace platform {
class Component;
class NavAgent;
}  // namespace platform

namespace level_script {

// The HUD's quick slot, which the items screen holds (the screen itself may be hidden).
ItemsScreenSlot* QuickSlot();

BlackOutScreen* BlackOut();

platform::NavAgent* AgentOf(platform::Component& c);

BaseCharacter* CharacterOf(platform::Component* c);

void SetActive(platform::Component* c, bool active);

}  // namespace level_script
