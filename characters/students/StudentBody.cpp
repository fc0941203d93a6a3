/*
 * Works on a student's object tree and keeps no state of its own. The caller stores the results:
 * the body from FindBody goes back into Die and the list from CollectEyes into ShowEyes, so the
 * lookups have to come first.
 */
#include "characters/students/StudentBody.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "characters/base/BaseCharacter.h"
#include "core/flow/GameUtils.h"
#include "platform/render/MeshRenderer.h"

namespace StudentBody {

namespace {
bool NameHasHead(std::string name) {
    // The unsigned char parameter matters, since tolower is undefined for negative char values.
    // The name is a copy, so the object keeps its own spelling.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name.find("head") != std::string::npos;
}
}  // namespace

platform::SkinnedMeshRenderer* FindBody(platform::Object& student) {
    return student.GetComponentInChildren<platform::SkinnedMeshRenderer>();
}

std::vector<platform::Ref<platform::MeshRenderer>> CollectEyes(platform::Object& student) {
    std::vector<platform::Ref<platform::MeshRenderer>> eyes;
    for (platform::Object* part : GameUtils::GetAllChildrenRecursive(student)) {
        if (!NameHasHead(part->Name())) continue;
        // Each match starts the list afresh, so only the last one's renderers are returned.
        eyes.clear();
        for (platform::MeshRenderer* r : part->GetComponentsInChildren<platform::MeshRenderer>()) {
            if (dynamic_cast<platform::SkinnedMeshRenderer*>(r)) continue;  // a body, not an eye
            r->SetEnabled(false);
            eyes.emplace_back(r);
        }
    }
    return eyes;
}

void ShowEyes(const std::vector<platform::Ref<platform::MeshRenderer>>& eyes, bool shown) {
    for (const auto& eye : eyes)
        if (eye) eye->SetEnabled(shown);
}

void Die(platform::Component& student, platform::Ref<BaseCharacter>& character,
         const platform::Ref<platform::SkinnedMeshRenderer>& body) {
    // The caller's reference is renewed in place. Without a character the death is skipped, but
    // the body is still hidden.
    character = student.GetComponent<BaseCharacter>();
    if (BaseCharacter* c = character.Get()) {
        c->Health = 0;
        c->Die();
    }
    if (body) body->SetEnabled(false);
}

}  // namespace StudentBody
