/*
 * SendText shows the notice, puts it at its start height and sets riseUp; OnUpdate then moves and
 * fades it until it switches its own object off. The shadow's alpha is the one clock for both
 * labels, so a missing shadow Text gives an alpha of 0 at once.
 */
#include "interface/hud/MoneyText.h"

#include "platform/core/Services.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using platform::Vec2;

void MoneyText::Describe(platform::TypeInfo<MoneyText>& t) {
    t.Summary(
        "The short floating notice that shows each change of the money balance (\"+$1.50\" in green for "
        "money found, \"-$1.00\" in red for a purchase).");
    t.Field("ChildText", &MoneyText::ChildText);
}

void MoneyText::OnCreate() {
    // The first instance created stays the current one; a later one leaves it in place.
    if (!current.Get()) current.Set(this);
    text = GetComponent<platform::Text>();
    textRect = GetComponent<platform::RectTransform>();
}

void MoneyText::OnStart() {
    if (platform::Text* label = text.Get()) label->SetAlpha(0);
    GetObject().SetActive(false);
}

void MoneyText::SendText(const std::string& textString, const platform::Color& color) {
    GetObject().SetActive(true);
    if (platform::RectTransform* rect = textRect.Get()) {
        Vec2 p = rect->AnchoredPosition();
        // Each notice restarts at height 70 and keeps its x, so a second one sent during a rise
        // does not start from where the first had got to.
        rect->SetAnchoredPosition({p.x, 70});
    }
    riseUp = true;
    if (platform::Text* child = ChildText.Get()) {
        child->SetColor({color.r, color.g, color.b, 1});
        child->SetText(textString);
    }
    if (platform::Text* shadow = text.Get()) {
        shadow->SetColor({0, 0, 0, 0.75f});
        shadow->SetText(textString);
    }
}

void MoneyText::OnUpdate() {
    if (!riseUp) return;
    float dt = platform::Time::DeltaTime();
    if (platform::RectTransform* rect = textRect.Get()) {
        Vec2 p = rect->AnchoredPosition();
        rect->SetAnchoredPosition({p.x, p.y + 80 * dt});
    }
    float a = text ? text->GetColor().a : 0;
    if (a > 0) {
        // From the shadow's 0.75 the fade takes 0.75 * 1.5 = 1.125 s, in which the notice climbs
        // about 80 * 1.125 = 90, from 70 to 160.
        a -= dt / 1.5f;
        if (a < 0) {
            GetObject().SetActive(false);
            riseUp = false;
            a = 0;
        }
    }
    if (platform::Text* shadow = text.Get()) shadow->SetAlpha(a);
    if (platform::Text* child = ChildText.Get()) child->SetAlpha(a);
}
