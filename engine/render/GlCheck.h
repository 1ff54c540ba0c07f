#pragma once
// GL error checks. Debug builds log every pending error with the place that
// found it; release builds compile the checks away (glGetError stalls some
// mobile drivers).
namespace engine::gl {

// Logs and clears the pending GL errors; returns how many there were.
int CheckErrors(const char* where);

}  // namespace engine::gl

#ifdef NDEBUG
#define SW_GL_CHECK(where) ((void)0)
#else
#define SW_GL_CHECK(where) ((void)::engine::gl::CheckErrors(where))
#endif
