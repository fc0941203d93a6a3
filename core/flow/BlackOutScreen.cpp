/*
 * Fades a black image in and out and changes scene once the screen is covered. FadeIn and FadeOut
 * only set a target; OnUpdate moves the alpha towards it frame by frame and calls Arrive once per
 * request. Arriving at black with a scene name shows the loading text and loads the scene, with
 * the credits held back a little longer. A new screen starts black and schedules its own FadeOut,
 * so a scene opens from darkness.
 */
#include "core/flow/BlackOutScreen.h"

#include <cmath>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
constexpr float kOpenDelay = 2;
constexpr float kArrivalWindow = 0.1f;
constexpr float kCreditsDelay = 1;
const std::string kCredits = "Credits";
}  // namespace

void BlackOutScreen::Describe(platform::TypeInfo<BlackOutScreen>& t) {
    t.Summary("The full-screen black image through which scenes change.");
    t.Field("targetAlpha", &BlackOutScreen::targetAlpha);
    t.Field("nextScene", &BlackOutScreen::nextScene);
    t.Method("FadeIn", static_cast<void (BlackOutScreen::*)(const std::string&)>(&BlackOutScreen::FadeIn),
             std::string());
    t.Method("FadeOut", &BlackOutScreen::FadeOut);
    t.Method("LoadCredits", &BlackOutScreen::LoadCredits);
}

const std::string* BlackOutScreen::LoadingTextFor(const std::string& sceneName) {
    // Built on the first call and kept for the whole run, so the returned pointers stay valid. A
    // scene missing from the table gives null, and the caller then leaves the text as it was.
    static const std::unordered_map<std::string, std::string> table{
        {"HighSchool_Zone1", "Loading High School Zone 1"},
        {"HighSchool_Zone2", "Loading High School Zone 2"},
        {"HighSchool_Zone3", "Loading High School Zone 3"},
        {"HighSchool_Zone4", "Loading High School Zone 4"},
        {"HighSchool_Zone5", "Loading High School Zone 5"},
        {"HighSchool_Zone6", "Loading High School Zone 6"},
        {"HighSchool_Basement", "Loading High School Basement"},
        {"PetesHouse", "Loading Vovo's House"},
        {"Credits", "The End"},
    };
    auto it = table.find(sceneName);
    return it == table.end() ? nullptr : &it->second;
}

void BlackOutScreen::FadeInActive(const std::string& sceneName) {
    // With a screen present this returns before anything is loaded; the load comes when the fade
    // arrives. Without one the scene is loaded at once, with no fade.
    if (auto* screen = platform::FindObjectOfType<BlackOutScreen>()) {
        screen->FadeIn(sceneName);
        return;
    }
    platform::Log::Error("BlackOutScreen is NULL");
    platform::Scenes::Load(sceneName);
}

void BlackOutScreen::OnCreate() {
    // Must come before SetAlpha, which would otherwise change only the stored alpha and leave the
    // image as it was.
    BlackImage = GetComponent<platform::Image>();
    SetAlpha(1);
    targetAlpha = 1;
    for (platform::Text* text : GetObject().GetComponentsInChildren<platform::Text>(true)) {
        // The search can also return a text on this very object; the loading text is the first one
        // found on another object.
        if (&text->GetObject() == &GetObject()) continue;
        loadingText = text;
        text->SetEnabled(false);
        break;
    }
    Schedule(&BlackOutScreen::FadeOut, kOpenDelay);
}

float BlackOutScreen::Alpha() const {
    // The image's own colour takes precedence; the stored alpha serves only a screen without an
    // image.
    if (platform::Image* image = BlackImage.Get()) return image->GetColor().a;
    return alpha;
}

void BlackOutScreen::SetAlpha(float a) {
    alpha = a;
    if (platform::Image* image = BlackImage.Get()) image->SetColor(platform::Color(0, 0, 0, a));
}

void BlackOutScreen::FadeIn(const std::string& sceneName) {
    targetAlpha = 1;
    // An empty name makes this a plain fade to black and also drops a scene asked for earlier.
    nextScene = sceneName;
    arrived = false;
    // Arrive disables the image once the screen is clear, so it has to be enabled again before it
    // can darken.
    if (platform::Image* image = BlackImage.Get()) image->SetEnabled(true);
    // The screen that opened the scene must not clear over a load already on its way.
    if (!sceneName.empty()) Cancel(&BlackOutScreen::FadeOut);
}

void BlackOutScreen::FadeIn() {
    FadeIn(std::string());
}

void BlackOutScreen::FadeOut() {
    targetAlpha = 0;
    arrived = false;
}

// The step is clamped onto the target, so a long frame cannot jump over the arrival window; a fade
// asked for while the screen already is at its target arrives at once.
void BlackOutScreen::OnUpdate() {
    float d = targetAlpha - Alpha();
    if (arrived && d == 0) return;
    if (std::fabs(d) > kArrivalWindow) {
        // Alpha moves by 1 per second. From 0.3 towards 1, a frame of 0.25 s gives 0.55, while a
        // frame of 3 s is cut to a step of 0.7 and lands on 1; the next frame then arrives.
        float step = std::fmin(std::fabs(d), platform::Time::DeltaTime());
        SetAlpha(Alpha() + std::copysign(step, d));
        return;
    }
    if (!arrived) Arrive();
}

void BlackOutScreen::Arrive() {
    // Set first because the failure path below calls FadeOut, which clears it again; setting it
    // last would cancel that fade's arrival.
    arrived = true;
    // Closes the remaining gap of at most 0.1, so the exact comparisons with 0 and 1 elsewhere
    // hold.
    SetAlpha(targetAlpha);
    if (targetAlpha == 0)
        if (platform::Image* image = BlackImage.Get()) image->SetEnabled(false);
    if (targetAlpha == 1 && !nextScene.empty()) {
        if (platform::Text* text = loadingText.Get()) {
            text->SetEnabled(true);
            if (const std::string* label = LoadingTextFor(nextScene)) text->SetText(*label);
        }
        if (nextScene == kCredits) Schedule(&BlackOutScreen::LoadCredits, kCreditsDelay);
    }
    // The credits leave here because LoadCredits, scheduled above, loads them after a second in
    // which the loading text can be read.
    if (nextScene.empty() || nextScene == kCredits) return;
    if (!platform::Scenes::Exists(nextScene)) {
        // The game stays where it is: the screen clears again rather than staying black for good.
        platform::Log::Error("cannot load scene \"" + nextScene + "\": no such scene");
        // The name must be gone before the screen clears, or arriving at 0 would try the same
        // missing scene again.
        nextScene.clear();
        if (platform::Text* text = loadingText.Get()) text->SetEnabled(false);
        FadeOut();
        return;
    }
    platform::Scenes::Load(nextScene);
}

void BlackOutScreen::LoadCredits() {
    platform::Scenes::Load(kCredits);
}
