/*
 * Breaks the pod on the parent object when a collider whose object carries Vovo enters. The flag
 * goes up before the pod is looked up, so later entries do nothing even if no pod was found.
 */
#include "characters/creatures/VovedeEggPodTrigger.h"

#include "characters/creatures/VovedeEggPod.h"
#include "characters/hero/Vovo.h"
#include "platform/physics/Collider.h"

void VovedeEggPodTrigger::OnTriggerEnter(platform::Collider& other) {
    if (triggered || !other.GetObject().GetComponent<Vovo>()) return;
    triggered = true;
    platform::Object* parent = GetTransform().Parent();
    if (VovedeEggPod* pod = parent ? parent->GetComponent<VovedeEggPod>() : nullptr) pod->StartBreak();
}
