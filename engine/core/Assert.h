#pragma once
// SW_ASSERT(condition, "what must hold"): for the engine's own bookkeeping (slots,
// indices, pass depths), which no input can break, only a fault in the code. It
// stops the program with the text, file and line in the Debug and sanitizer
// builds; in release (NDEBUG) it compiles to nothing and the condition
// is not evaluated. Bad data from outside (files, scripts, the native layer) is
// never asserted on: it is logged and refused.

namespace engine {
[[noreturn]] void AssertFailed(const char* condition, const char* what, const char* file, int line) noexcept;
}

#ifdef NDEBUG
#define SW_ASSERT(condition, what) ((void)sizeof((condition) ? 1 : 0))
#else
#define SW_ASSERT(condition, what) \
    ((condition) ? (void)0 : ::engine::AssertFailed(#condition, what, __FILE__, __LINE__))
#endif
