#pragma once
// Where a clip's energy lies in frequency, for judging what a synthesis stage
// left behind (partials folded back by distortion show up where no filter
// should let anything through).
#include <vector>

namespace toolstest {

// The share of the energy above `hz`, in dB (Hann-windowed frames of 2048).
double EnergyShareAboveDb(const std::vector<double>& x, int rate, double hz);

}  // namespace toolstest
