/*
 * Gathers stateless helpers for creatures. Name search builds on NameHas, which FindPart applies
 * to each descendant; the others act on the object or character passed in.
 */
#include "characters/creatures/CreatureParts.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "characters/base/BaseCharacter.h"
#include "core/flow/GameManager.h"
#include "core/flow/GameUtils.h"
#include "platform/navigation/NavAgent.h"

namespace CreatureParts {

// Only the name is lowered, so the word must be lower case already: "arm" matches "Armature",
// "Arm" does not. The unsigned char parameter matters because tolower is undefined for negative
// values.
bool NameHas(const platform::Object& o, std::string_view word) {
    std::string name = o.Name();
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name.find(word) != std::string::npos;
}

platform::Object* FindPart(platform::Object& root, std::string_view word) {
    platform::Object* found = nullptr;
    for (platform::Object* o : GameUtils::GetAllChildrenRecursive(root))
        if (NameHas(*o, word)) found = o;
    return found;
}

void TurnArmature(platform::Object* armature) {
    // The turn is added to the current rotation, so call it once per fresh pose; twice would give
    // 180 degrees.
    if (armature) armature->GetTransform().Rotate({0, 1, 0}, 90, platform::Space::World);
}

float DistanceToHero(const platform::Object& o) {
    BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get();
    if (!hero) return 0;
    return platform::math::Distance(o.GetTransform().Position(), hero->GetTransform().Position());
}

void Flee(BaseCharacter* character) {
    if (!character) return;
    auto* agent = character->GetComponent<platform::NavAgent>();
    if (!agent) return;
    agent->SetEnabled(true);
    agent->SetDestination(character->GetTransform().Position() + platform::Vec3(0, 0, 70));
}

}  // namespace CreatureParts
