// StartScene: the developer's scene chooser. Each button loads one scene at once, without a fade
// and without saving.
#pragma once

#include "platform/core/TypeInfo.h"

class StartScene final : public platform::Component {
public:
    void LoadPetesHouse();
    void LoadHighSchool();
    void LoadHighSchool1();
    void LoadCharacterTestScene();
    void LoadDaredevCombatTest();

    static void Describe(platform::TypeInfo<StartScene>& t);
};
