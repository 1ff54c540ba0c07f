#pragma once
// The one place that includes the GL ES 3.0 API, so desktop Mesa and Android
// build the same code.
#include <GLES3/gl3.h>
