// BossMoves: the steps that several bosses share without inheritance: the cherry-bomb lob of
// Meneleaus, Agamemnon and Odysseus, and the sweep that a jumping boss skips.
#pragma once

class BaseCharacter;
class DaredevBrain;
class RangedAmmo;

namespace BossMoves {

// One lob at long range: only while the boss lives and the hero stands in the boss's area more than
// 20 units away. The copy leaves 3 units up and 3 ahead and flies along the boss's facing, slightly
// upward, harder the farther the hero is.
void ThrowCherryBomb(BaseCharacter* boss, RangedAmmo* bombTemplate);

// The brain's target sweep, skipped while the boss is in the air.
void SphereCheckUnlessJumping(const DaredevBrain& brain);

}  // namespace BossMoves
