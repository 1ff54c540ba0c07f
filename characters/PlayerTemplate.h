#pragma once
// The predator made from its template when the scene has none.
namespace engine {
class Node;
}

// Builds "Prefab/Player". A template that is missing, unreadable or too big to build is reported
// once: `failedBefore` keeps that, and later calls give nullptr at once, so a caller asking each
// frame neither rebuilds it nor fills the log.
engine::Node* BuildPlayerFromTemplate(bool& failedBefore);
