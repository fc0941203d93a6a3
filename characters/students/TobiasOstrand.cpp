/*
 * Collects the character, body mesh and eye meshes at creation; the later calls only switch those
 * kept renderers or run the shared death.
 */
#include "characters/students/TobiasOstrand.h"

#include "characters/base/BaseCharacter.h"
#include "characters/students/StudentBody.h"
#include "platform/render/MeshRenderer.h"

void TobiasOstrand::Describe(platform::TypeInfo<TobiasOstrand>& t) {
    t.Summary("The student whom the invaders turn into Agamemnon in zone 6, beside his BaseCharacter.");
    t.Method("Die", &TobiasOstrand::Die);
    t.Method("EnableEyes", &TobiasOstrand::EnableEyes);
    t.Method("DestroyEyes", &TobiasOstrand::DestroyEyes);
}

void TobiasOstrand::OnCreate() {
    BaseCharacter = GetComponent<::BaseCharacter>();
    Renderer = StudentBody::FindBody(GetObject());
    // Collecting also hides the meshes, so the eyes stay dark until EnableEyes.
    eyes = StudentBody::CollectEyes(GetObject());
}

void TobiasOstrand::Die() {
    StudentBody::Die(*this, BaseCharacter, Renderer);
    // StudentBody::Die hides just the body mesh; eyes that are lit need this call.
    DestroyEyes();
}

void TobiasOstrand::EnableEyes() {
    StudentBody::ShowEyes(eyes, true);
}

// Only hides them; nothing is removed.
void TobiasOstrand::DestroyEyes() {
    StudentBody::ShowEyes(eyes, false);
}
