/*
 * Gathers the character, the body and the eyes once, at creation, and works from those kept
 * references when the eyes are switched or the student dies.
 */
#include "characters/students/WrenHolloway.h"

#include "characters/base/BaseCharacter.h"
#include "characters/students/StudentBody.h"
#include "platform/render/MeshRenderer.h"

void WrenHolloway::Describe(platform::TypeInfo<WrenHolloway>& t) {
    t.Summary("The student whom the invaders turn into Meneleaus in zone 6, beside his BaseCharacter.");
    t.Method("Die", &WrenHolloway::Die);
    t.Method("EnableEyes", &WrenHolloway::EnableEyes);
    t.Method("DestroyEyes", &WrenHolloway::DestroyEyes);
}

void WrenHolloway::OnCreate() {
    BaseCharacter = GetComponent<::BaseCharacter>();
    Renderer = StudentBody::FindBody(GetObject());
    // The list must be kept: EnableEyes can show only what was collected and hidden here.
    eyes = StudentBody::CollectEyes(GetObject());
}

void WrenHolloway::Die() {
    StudentBody::Die(*this, BaseCharacter, Renderer);
    // The eyes are not part of the shared death, so they are put out separately.
    DestroyEyes();
}

void WrenHolloway::EnableEyes() {
    StudentBody::ShowEyes(eyes, true);
}

// Only hides them; nothing is removed.
void WrenHolloway::DestroyEyes() {
    StudentBody::ShowEyes(eyes, false);
}
