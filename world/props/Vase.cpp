/*
 * Takes a pot from hiding its item to lying in pieces, in timed steps. OnStart hides the fragments
 * and schedules FindItem, which hides the item it finds. Break swaps the pot for its fragments and
 * schedules EnableItem and DisablePieces to finish the job. Item links the steps: while it is
 * empty, nothing is hidden or brought back.
 */
#include "world/props/Vase.h"

#include "characters/base/BaseCharacter.h"
#include "characters/targeting/TargetableObject.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameManager.h"
#include "core/flow/GameUtils.h"
#include "interface/items/ConsumableItem.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavObstacle.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "world/props/VasePiece.h"

namespace {
constexpr float kFindItemDelay = 0.5f;
constexpr float kEnableItemDelay = 0.25f;
constexpr float kFreezePiecesDelay = 5;

// Renderers, collider and IsVisible change together, so FindItem and EnableItem undo each other
// exactly.
void ShowItem(ConsumableItem& item, bool shown) {
    item.SetRenderers(shown);
    if (platform::Collider* c = item.Collider.Get()) c->SetEnabled(shown);
    item.IsVisible = shown;
}
}  // namespace

void Vase::Describe(platform::TypeInfo<Vase>& t) {
    t.Summary(
        "A pot that hides the item standing inside it and shatters when the hero's sword or a shot hits it: "
        "the whole pot gives way to falling fragments, which freeze where they lie 5 s later, and the item "
        "shows again a quarter second after the break.");
    t.Field("Broken", &Vase::Broken);
    t.Method("Break", &Vase::Break);
    t.Method("FindItem", &Vase::FindItem);
    t.Method("EnableItem", &Vase::EnableItem);
    t.Method("DisablePieces", &Vase::DisablePieces);
}

void Vase::OnCreate() {
    for (VasePiece* piece : GetObject().GetComponentsInChildren<VasePiece>())
        Pieces.push_back(piece);
    collider = GetComponent<platform::Collider>();
    meshRenderer = GetComponent<platform::MeshRenderer>();
    navMeshObstacle = GetComponent<platform::NavObstacle>();
}

void Vase::OnStart() {
    // A vase placed broken keeps its fragments showing and never looks for an item, so one lying
    // near it is not hidden.
    if (Broken) return;
    for (auto& piece : Pieces)
        if (piece) piece->GetObject().SetActive(false);
    Schedule(&Vase::FindItem, kFindItemDelay);
}

// The reach is the collider box's whole diagonal, so anything standing close around the pot counts.
void Vase::FindItem() {
    platform::Collider* c = collider.Get();
    if (!c) {
        platform::Log::Warning("Vase " + GetObject().Name() + " has no collider to find its item with");
        return;
    }
    platform::Bounds box = c->Bounds();
    // A box of 1 by 2 by 2 gives a radius of 3, measured from the box's centre and not from its
    // faces.
    float radius = platform::math::Magnitude(box.Size);
    for (const platform::RaycastHit& hit :
         platform::Physics::SphereCastAll(box.Center, radius, {0, 1, 0}, 0)) {
        // A hit without an item sets Item back to empty, and the first hit with one ends the
        // search, so at most one item is hidden however many stand near.
        Item = hit.Object().GetComponent<ConsumableItem>();
        if (Item) break;
    }
    if (ConsumableItem* item = Item.Get()) ShowItem(*item, false);
}

void Vase::Break() {
    Broken = true;
    if (platform::MeshRenderer* r = meshRenderer.Get()) r->SetEnabled(false);
    // The pot's collider goes off before the fragments are activated below, so they do not collide
    // with the pot they came from.
    if (platform::Collider* c = collider.Get()) c->SetEnabled(false);
    if (platform::NavObstacle* o = navMeshObstacle.Get()) o->SetEnabled(false);
    if (auto* target = GetComponent<TargetableObject>()) {
        target->IsTargetable = false;
        BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get();
        // The hero's target is cleared only if it is this pot; a fight with something else goes
        // on.
        if (hero && hero->CombatTarget.Get() == target) hero->CombatTarget = nullptr;
    }
    for (auto& p : Pieces) {
        VasePiece* piece = p.Get();
        if (!piece) continue;
        piece->GetObject().SetActive(true);
        if (auto* r = piece->GetComponent<platform::MeshRenderer>())
            r->ShadowMode = platform::ShadowCastingMode::Off;
    }
    Schedule(&Vase::DisablePieces, kFreezePiecesDelay);
    GameUtils::TriggerEvent(GameEvents::EnvironmentPotBreak);
    if (Item) Schedule(&Vase::EnableItem, kEnableItemDelay);
}

void Vase::EnableItem() {
    if (ConsumableItem* item = Item.Get()) ShowItem(*item, true);
}

void Vase::DisablePieces() {
    // Kinematic bodies are no longer moved by physics, so the fragments stay visible but cost no
    // further simulation of their fall.
    for (auto& p : Pieces)
        if (VasePiece* piece = p.Get())
            if (auto* body = piece->GetComponent<platform::Rigidbody>()) body->SetIsKinematic(true);
}
