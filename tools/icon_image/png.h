// A picture of the resource compiler's text format as a PNG file: the
// desktop's icon of the program is made from the program's own icon, so
// that the two are one picture.
#pragma once

#include <string>

#include "tools/rc/image.h"

namespace icon_image {

// The picture scaled up by whole pixels to the largest size that fits in a
// square of side pixels, centred in it, as the bytes of an RGBA PNG file of
// side x side. Transparent and inverting pixels, and the margin, are fully
// transparent. side must be at least the picture's longer side; a smaller
// one gives an empty string.
std::string SquarePng(const rc::Picture& picture, int side);

}  // namespace icon_image
