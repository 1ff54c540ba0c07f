#include "channel/ClientIdeMessage.h"

// Screen adaptation needs the camera and the UI scalers; until they exist it
// only keeps the values.
float CurrentOrthographicSize(float fallback) { return fallback; }

void ClientIdeMessage::AdjustCanvasScalers(const std::string&) {}
