#include <gtest/gtest.h>

// A run must give the same positions on the phones' processor as on the desktop's. The phones'
// processor has a fused multiply-add, which rounds a product and a sum once, where the desktop
// rounds each; the build keeps the compiler from fusing, so both round every product.
TEST(FloatRounding, AProductIsRoundedBeforeItIsAdded) {
    struct Case {
        float a, b, c, rounded;
    };
    // (1 + 2^-12)^2 = 1 + 2^-11 + 2^-24: the last term is half a unit of 1 and rounds away.
    for (const Case& k : {Case{1.0f + 0x1p-12f, 1.0f + 0x1p-12f, -1.0f, 0x1p-11f},
                          Case{1.0f + 0x1p-12f, -(1.0f + 0x1p-12f), 1.0f, -0x1p-11f}}) {
        volatile float a = k.a, b = k.b, c = k.c;  // volatile: no folding at compile time
        EXPECT_EQ(a * b + c, k.rounded) << k.a << " * " << k.b << " + " << k.c;
        EXPECT_EQ(c + a * b, k.rounded);
    }
}
