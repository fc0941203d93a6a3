/*
 * Finds the student's character and body mesh once, on creation; Die passes both to StudentBody,
 * which empties the health, runs the death and hides that mesh.
 */
#include "characters/students/AnselmRutherby.h"

#include "characters/base/BaseCharacter.h"
#include "characters/students/StudentBody.h"
#include "platform/render/MeshRenderer.h"

void AnselmRutherby::Describe(platform::TypeInfo<AnselmRutherby>& t) {
    t.Summary("The student whom the invaders turn into Odysseus in zone 4, beside his BaseCharacter.");
    t.Method("Die", &AnselmRutherby::Die);
}

void AnselmRutherby::OnCreate() {
    BaseCharacter = GetComponent<::BaseCharacter>();
    Renderer = StudentBody::FindBody(GetObject());
}

void AnselmRutherby::Die() {
    StudentBody::Die(*this, BaseCharacter, Renderer);
}
