// Prisoners: the steps that cages and crystals share for holding a character, letting him go and
// sending a freed kid on to where the level wants him.
#pragma once

#include "platform/core/Math.h"

class BaseCharacter;

namespace Prisoners {

// Puts the prisoner at the container's point and stops his agent from moving him.
void Hold(BaseCharacter& prisoner, const platform::Vec3& where);
// Moves him under the scene object "Characters" (or to the top of the scene), keeping his pose.
void Detach(BaseCharacter& prisoner);
// His agent drives him again, with careful avoidance; his mind-control eyes go out.
void Free(BaseCharacter& prisoner);
// One freed kid for the zone's tally, when the page exists.
void Count();
// A room of the gym, or a free seat of the auditorium; true when one of these levels took him.
bool SendToGymOrAuditorium(BaseCharacter& prisoner);
// Zone 3's meeting point, or the house's dog story; true when one of these levels took him.
bool SendToZone3OrHouse(BaseCharacter& prisoner);
// Sets the agent's destination; a disabled or stranded agent gets a warning and stays.
void WalkTo(BaseCharacter& prisoner, const platform::Vec3& destination);

}  // namespace Prisoners
