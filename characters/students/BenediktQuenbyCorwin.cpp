/*
 * Keeps the character and the body mesh found at creation. Die hands both to the shared
 * StudentBody routine, and the kept Renderer is what lets the body be shown again afterwards.
 */
#include "characters/students/BenediktQuenbyCorwin.h"

#include "characters/base/BaseCharacter.h"
#include "characters/students/StudentBody.h"
#include "platform/render/MeshRenderer.h"

void BenediktQuenbyCorwin::Describe(platform::TypeInfo<BenediktQuenbyCorwin>& t) {
    t.Summary("The student whom the invaders turn into Telemonian Aias in zone 4, beside his BaseCharacter.");
    t.Method("Die", &BenediktQuenbyCorwin::Die);
}

void BenediktQuenbyCorwin::OnCreate() {
    BaseCharacter = GetComponent<::BaseCharacter>();
    Renderer = StudentBody::FindBody(GetObject());
}

void BenediktQuenbyCorwin::Die() {
    StudentBody::Die(*this, BaseCharacter, Renderer);
}
