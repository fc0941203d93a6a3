/*
 * Looks up the character and the body mesh at start, not at creation, so Die has them only after
 * OnStart; the shared StudentBody routine does the rest.
 */
#include "characters/students/MaxDamage.h"

#include "characters/base/BaseCharacter.h"
#include "characters/students/StudentBody.h"
#include "platform/render/MeshRenderer.h"

void MaxDamage::Describe(platform::TypeInfo<MaxDamage>& t) {
    t.Summary("The student whom the invaders turn into Patroclaus in zone 2, beside his BaseCharacter.");
    t.Method("Die", &MaxDamage::Die);
}

void MaxDamage::OnStart() {
    BaseCharacter = GetComponent<::BaseCharacter>();
    Renderer = StudentBody::FindBody(GetObject());
}

void MaxDamage::Die() {
    StudentBody::Die(*this, BaseCharacter, Renderer);
}
