// A picture of the resource compiler's text format as an SVG file, for the
// desktops that draw their icons at any size.
#pragma once

#include <string>

#include "tools/rc/image.h"

namespace icon_image {

// The picture on a square canvas as wide as its longer side, centred, each
// pixel a square of one unit drawn with crisp edges; transparent and
// inverting pixels are left out.
std::string SquareSvg(const rc::Picture& picture);

}  // namespace icon_image
