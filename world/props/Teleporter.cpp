#include "world/props/Teleporter.h"

#include "core/flow/BlackOutScreen.h"
#include "core/flow/GameUtils.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"

void Teleporter::Describe(platform::TypeInfo<Teleporter>& t) {
    t.Summary(
        "A volume that takes the hero to another scene behind the black-out screen, without saving first.");
    t.Field("SceneToLoad", &Teleporter::SceneToLoad);
}

// Walking on through the volume while the screen fades must not start a second fade.
void Teleporter::OnTriggerEnter(platform::Collider& other) {
    platform::Log::Debug("COLLIDED");
    if (fired || !GameUtils::IsHero(other.GetObject())) return;
    fired = true;
    BlackOutScreen::FadeInActive(SceneToLoad);
}
