#pragma once

#include <string_view>

#include "platform/bytes.h"
#include "platform/graphics/bitmap.h"

namespace vantrel {

// Fails the test unless the picture, seen on black, is tests/references/<name>.png. What was drawn instead is left in
// mismatches/<name>.png under the build folder. scripts/renew-references makes what is drawn now the reference.
void ExpectMatchesReference(const Bitmap& bitmap, std::string_view name);

// The same for the Blt pixels of a frame buffer, in rows without padding.
void ExpectMatchesReference(Bytes frame, Size size, std::string_view name);

}  // namespace vantrel
