// How large a POST image is drawn, and where.
#pragma once

#include "platform/graphics/bitmap.h"
#include "platform/protocols/post_services.h"

namespace vantrel::textui {

// Offsets from another driver, kept small enough to compute with. They may be negative.
Point ToOffset(size_t x, size_t y);

// The image's top left corner, which may lie outside the screen.
Point PlaceImage(Size image, Size screen, ImagePlacement placement, Point offset);

// The top of an image whose middle is at the screen's golden section.
int GoldenSectionTop(int image_height, int screen_height);

// The largest size of the image's shape that takes 40 % of the screen each way; never empty.
Size ScaledLogoSize(Size image, Size screen);

// `source` is not empty.
Result<Bitmap> ScaleImageBilinear(const Bitmap& source, Size size);

}  // namespace vantrel::textui
