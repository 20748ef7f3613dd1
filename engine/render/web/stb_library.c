/* The browser build's stb: the image reader and writer the engine uses, compiled once here
   (the desktop links Debian's libstb, which is these same headers built as a library). */
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
