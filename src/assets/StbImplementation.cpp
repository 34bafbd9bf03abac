// StbImplementation: the one place the stb single-file libraries are compiled (TrueType rasteriser
// for Font, PNG writer for WritePng). No other file of the program may define these macros again.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
