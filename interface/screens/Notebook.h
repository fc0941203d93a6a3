// PLACEHOLDER: only the members that built code calls; its own issue builds the rest.
// Notebook: the game's menu book. Only the shown state that the controls test, its show and hide,
// and the kids-saved page that the tally falls back to are here so far; the notebook's issue builds
// it whole.
#pragma once

#include "interface/screens/KidsSavedPage.h"
#include "platform/core/TypeInfo.h"

class Notebook final : public platform::Component {
public:
    platform::Ref<::KidsSavedPage> KidsSavedPage;

    void Show() { isShowing = true; }
    void Hide() { isShowing = false; }
    bool IsShowing() const { return isShowing; }

    static void Describe(platform::TypeInfo<Notebook>& t) {
        t.Field("KidsSavedPage", &Notebook::KidsSavedPage);
    }

private:
    bool isShowing = false;
};
