/*
 * Registers five methods by name and has each pass one fixed scene name straight to the platform's
 * loader, with no state or checks of its own.
 */
#include "interface/title/StartScene.h"

#include "platform/core/Services.h"

void StartScene::Describe(platform::TypeInfo<StartScene>& t) {
    t.Summary("The developer's scene chooser.");
    t.Method("LoadPetesHouse", &StartScene::LoadPetesHouse);
    t.Method("LoadHighSchool", &StartScene::LoadHighSchool);
    t.Method("LoadHighSchool1", &StartScene::LoadHighSchool1);
    t.Method("LoadCharacterTestScene", &StartScene::LoadCharacterTestScene);
    t.Method("LoadDaredevCombatTest", &StartScene::LoadDaredevCombatTest);
}

// A name the build has no scene for is logged by the loader, and the chooser stays.
void StartScene::LoadPetesHouse() {
    platform::Scenes::Load("PetesHouse");
}
void StartScene::LoadHighSchool() {
    platform::Scenes::Load("HighSchool");
}
void StartScene::LoadHighSchool1() {
    platform::Scenes::Load("HighSchool1");
}
void StartScene::LoadCharacterTestScene() {
    platform::Scenes::Load("CharacterTestScene");
}
// The scene requested is DaredevCombat, without the Test of the method's name; the other four
// strings match their method names after Load.
void StartScene::LoadDaredevCombatTest() {
    platform::Scenes::Load("DaredevCombat");
}
