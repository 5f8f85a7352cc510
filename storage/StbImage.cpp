// The one copy of the stb image decoder in the program; everything else includes
// <stb_image.h> for its declarations only.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
