#pragma once
// The GL ES 3.0 API, for the backend's own files only.
#include <GLES3/gl3.h>
