/*
 * Maps a texture format to its bytes per texel, answering 4 for unlisted values.
 */
#include "foundation/UtilTypes.h"

namespace foundation {

int BytesPerTexel(TextureFormat format) {
    switch (format) {
        case TextureFormat::Alpha8: return 1;
        case TextureFormat::RGB24: return 3;
        case TextureFormat::RGBA32: return 4;
    }
    return 4;
}

}  // namespace foundation
