#pragma once
// The range the game plays within, for a record read from the store: a value
// written by an outside tool (or an old bug) must not break every game after it.
#include "player_data/PlayerData.h"

// Brings each member into the game's range on its own, with a warning naming
// it: the maxima and the upgrade caps at least 1, each upgrade counter from 0
// to its cap, points, experience and the two damage summands from 0, the level
// from 1. Members already in range are left exactly as they are.
void BringIntoGameRange(PlayerData& data);
