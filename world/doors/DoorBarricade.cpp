#include "world/doors/DoorBarricade.h"

// PLACEHOLDER: until the gate's own behaviour lands, breaking it down takes it out of play.
void DoorBarricade::BreakDown() {
    GetObject().SetActive(false);
}
