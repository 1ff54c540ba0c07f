#pragma once

// Numbers as text for the outside world (texts on screen, commands to the native layer, logs,
// stored records).

#include <string>

namespace engine {

// The shortest decimal text that reads back as `value`, never with an exponent: 100000, 0.0001,
// 1.5. Non-finite values have no such text and give "0".
std::string DecimalText(float value);

// The shortest text that reads back as `value`; large and small magnitudes take an exponent
// (1e+05). Non-finite values give "inf", "-inf" or "nan".
std::string ShortestText(float value);

}  // namespace engine
