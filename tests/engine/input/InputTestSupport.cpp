/*
 * Gives a test a Probe on a new node, ready for its callbacks.
 */
#include "tests/engine/input/InputTestSupport.h"

#include "engine/core/Node.h"

namespace inputtest {

Probe& InputTest::AddProbe() {
    return *engine.world.CreateNode("probe")->AddComponent<Probe>();
}

}  // namespace inputtest
