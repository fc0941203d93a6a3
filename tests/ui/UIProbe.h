// UIProbe: a component for the UI tests that records the calls bound to it in a scene.
#pragma once

#include <string>
#include <vector>

#include "platform/core/TypeInfo.h"

namespace vovo::test {

class UIProbe final : public platform::Component {
public:
    static void Describe(platform::TypeInfo<UIProbe>& t) { t.Method("Hit", &UIProbe::Hit); }
    static void Register() { platform::TypeRegistry::Instance().Register<UIProbe>("UIProbe"); }

    void Hit(std::string what) { Hits.push_back(std::move(what)); }
    std::vector<std::string> Hits;
};

}  // namespace vovo::test
