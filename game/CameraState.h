#pragma once
// The camera rig's states, set through CameraManager::SetCameraState.
#include <cstdint>

enum class CameraState : int32_t { Defaule = 0, GameStart = 1, LookEnv = 2, LookTarget = 3 };
