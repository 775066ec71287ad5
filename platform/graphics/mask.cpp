#include "platform/graphics/mask.h"

#include <algorithm>

namespace vantrel {
namespace {

// Averages each sample with the `reach` samples to its left and right. The result has rows and columns exchanged,
// so that a second call blurs the other way and turns it back.
void AverageAndTranspose(const Mask& from, Mask& to, int reach) {
  const int window = 2 * reach + 1;
  for (int y = 0; y < from.Height(); ++y) {
    const auto row = from.Row(y);
    int sum = 0;
    for (int x = -reach; x < from.Width(); ++x) {
      if (x + reach < from.Width()) sum += row[x + reach];
      if (x > reach) sum -= row[x - reach - 1];
      if (x >= 0) to.Row(x)[y] = (sum + reach) / window;
    }
  }
}

}  // namespace

Result<Mask> Mask::Create(Size size) {
  Mask mask;
  RETURN_IF_ERROR(mask.Allocate(size));
  return mask;
}

Result<Mask> Mask::CreateUncleared(Size size) {
  Mask mask;
  RETURN_IF_ERROR(mask.Allocate(size, /*cleared=*/false));
  return mask;
}

Result<Mask> Mask::Blurred(int radius) const {
  if (radius < 0 || radius > kMaxRasterSide) return EFI_INVALID_PARAMETER;
  const Rect grown = Bounds().Inflated(radius);
  auto blurred = Create(grown.GetSize());
  auto transposed = Create({grown.height, grown.width});
  if (!blurred || !transposed) return EFI_OUT_OF_RESOURCES;

  for (int y = 0; y < Height(); ++y) std::ranges::copy(Row(y), blurred->Run({radius, radius + y}, Width()).begin());
  // Two averages in a row are close enough to a bell curve.
  for (const int reach : {radius / 2, radius - radius / 2}) {
    AverageAndTranspose(*blurred, *transposed, reach);
    AverageAndTranspose(*transposed, *blurred, reach);
  }
  return blurred;
}

}  // namespace vantrel
