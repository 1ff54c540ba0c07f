#include "TestPaths.h"

// The two folders come as definitions on this file alone, so that the rest of the tests compile the
// same wherever the tree is checked out.
namespace testsupport {

std::filesystem::path FixturesDir() {
    return SW_TEST_FIXTURES_DIR;
}
std::filesystem::path BinaryDir() {
    return SW_BINARY_DIR;
}

}  // namespace testsupport
