#pragma once
#include <cstdint>

// Gentle animals flee from the predator; invasive ones run at it and attack.
enum class EnemyType : int32_t { Gentle = 0, Invasive = 1 };
