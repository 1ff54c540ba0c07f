#pragma once
// Where a signal's energy lies in frequency, for judging what a stage left
// behind: partials folded back by distortion, or the mirror images a rate
// conversion leaves, show up where no filter should let anything through.
#include <complex>
#include <vector>

namespace meter {

// The discrete Fourier transform of `a`, in place; its size is a power of two.
void Fft(std::vector<std::complex<double>>& a);

// The share of the energy above `hz`, in dB (Hann-windowed frames of 2048).
double EnergyShareAboveDb(const std::vector<double>& x, int rate, double hz);

}  // namespace meter
