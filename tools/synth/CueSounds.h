#pragma once
// Musical cues: openings, rewards, warnings, endings.
#include "tools/synth/Buffer.h"
#include "tools/synth/Rng.h"

namespace synth {

// The camera opening: a drum and a low horn, then the same a fifth up, then the call to battle.
Buffer OpeningFirstLeg(Rng& rng);
Buffer OpeningSecondLeg(Rng& rng);
Buffer BattleCall(Rng& rng);

Buffer LevelUpArpeggio(Rng& rng);
Buffer PortalWhoosh(Rng& rng);
Buffer Heartbeat(Rng& rng);
Buffer GameOverHorn(Rng& rng);
Buffer WinChime(Rng& rng);
Buffer LostTone(Rng& rng);

}  // namespace synth
