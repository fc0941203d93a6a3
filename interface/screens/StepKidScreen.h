// StepKidScreen: the backpack's cassette player; it shows the name of the song that plays.
// Reads from the scene: SongNameText; the CassetteTapes among its children.
#pragma once

#include <vector>

#include "platform/core/TypeInfo.h"

class CassetteTape;
namespace platform {
class Text;
}

class StepKidScreen final : public platform::Component {
public:
    platform::Ref<platform::Text> SongNameText;
    std::vector<platform::Ref<CassetteTape>> CassetteTapes;

    void OnCreate() override;
    void OnUpdate() override;

    static void Describe(platform::TypeInfo<StepKidScreen>& t);
};
