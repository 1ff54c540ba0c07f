// Injected input that no device could send: positions far off the screen are held at a bound the
// integer device fields can carry, and non-finite ones are dropped.
#include <limits>

#include "engine/input/Input.h"
#include "tests/engine/input/InputTestSupport.h"
#include "tests/support/LogCapture.h"

namespace inputtest {
namespace {

using engine::PointerKind;

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

TEST_F(InputTest, InjectedPositionsFarOffTheScreenAreHeldAtTheBound) {
    input.SetWindowSize({640, 480});
    input.InjectPointerDown({100, 100}, PointerKind::Mouse);
    Frame();
    // The old position in the device's integers minus this one overflowed.
    input.InjectPointerMove({-2147483648.0f, 1e38f}, PointerKind::Mouse);
    Frame();
    EXPECT_EQ(input.MousePosition(), glm::vec2(-1e6f, 1e6f));
    input.InjectWheel({0.0f, 1e30f});
    Frame();
    EXPECT_EQ(input.MouseWheel().y, 1e6f);
}

TEST_F(InputTest, InjectedNonFinitePositionsAreDroppedWithAWarning) {
    testsupport::LogCapture log;
    input.SetWindowSize({640, 480});
    input.InjectPointerMove({200, 100}, PointerKind::Mouse);
    Frame();
    input.InjectPointerDown({NaN, 5}, PointerKind::Mouse);
    input.InjectPointerMove({0, Inf}, PointerKind::Mouse);
    input.InjectPointerDown({NaN, NaN}, PointerKind::Finger, 2);
    input.InjectWheel({NaN, 0});
    Frame();
    EXPECT_EQ(input.MousePosition(), glm::vec2(200, 100));
    EXPECT_FALSE(input.GetMouseButton(SDL_BUTTON_LEFT));
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_EQ(input.MouseWheel(), glm::vec2(0.0f));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 4);
}

}  // namespace
}  // namespace inputtest
