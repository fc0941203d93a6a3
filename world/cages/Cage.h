// Cage: holds a prisoner (a school kid, or the dog in the house) until the gadget's unlock beam or a
// shot opens it; then it flies up out of sight and the prisoner walks free, is counted and is sent
// on as the level wants.
// Reads from the scene: Offset; the first active character in its tree (the prisoner); the floor
// under it (its area's layer); its mesh renderer.
// Offers: Open, IsOpening, LiftCage, and Prisoner for the scene record.
#pragma once

#include "platform/core/TypeInfo.h"

class BaseCharacter;

class Cage final : public platform::Component {
public:
    platform::Ref<BaseCharacter> Prisoner;
    platform::Vec3 Offset{0};

    void Open(bool triggerEvent = true);
    bool IsOpening() const { return triggered; }
    // The scene record re-opens a cage whose kid was freed before; he is not counted again.
    void OpenFromRecord();
    void LiftCage();
    void SetPrisonerPosition();
    void ReleasePrisoner();

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    static void Describe(platform::TypeInfo<Cage>& t);

private:
    bool takeOff = false;
    bool triggered = false;
    bool countRelease = true;
    bool landedAboveSight = false;  // waits up there for the release before it goes
};
