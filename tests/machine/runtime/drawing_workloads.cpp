#include <numbers>

#include "embedded/regular_font_file.h"
#include "platform/adapters/library_guard.h"
#include "platform/adapters/rasterizer.h"
#include "platform/adapters/typeface.h"
#include "tests/machine/runtime/workloads.h"

namespace vantrel {
namespace {

// Changes with any pixel's place or coverage.
struct Fingerprint {
  void Add(int x, int y, uint8_t coverage) {
    hash = hash * 1'000'003 + (y * 1024 + x) * 256 + coverage;
    area += coverage / 255.0;
  }

  uint64_t hash = 0;
  double area = 0;
};

Fingerprint DrawRing() {
  Fingerprint print;
  const Rasterizer rasterizer({200, 200}, {0, 0, 200, 200});
  rasterizer.Stroke(Path().AddCircle({100, 100}, 80), 5, Transform::Rotation(17, {100, 100}),
                    [&print](Point start, int length, uint8_t coverage) {
                      for (int x = start.x; x < start.x + length; ++x) print.Add(x, start.y, coverage);
                    });
  return print;
}

Fingerprint DrawLetters() {
  Fingerprint print;
  const auto typeface = Typeface::Open(RegularFontFile());
  if (!typeface) return print;
  for (char32_t letter = U'a'; letter <= U'z'; ++letter) {
    const auto glyph = (*typeface)->Render(letter, 24);
    if (!glyph) return {};
    for (int y = 0; y < glyph->mask.Height(); ++y) {
      for (int x = 0; x < glyph->mask.Width(); ++x) print.Add(x, y, glyph->mask.Row(y)[x]);
    }
  }
  return print;
}

// Draws once as the driver would and once with interrupts masked throughout. The area shows that both drew something.
bool DrawsAsIfUndisturbed(Fingerprint (*draw)(), double least_area, double most_area) {
  const Fingerprint live = draw();
  const LibraryGuard guard;
  return live.hash == draw().hash && live.area > least_area && live.area < most_area;
}

constexpr double kRingArea = 2 * std::numbers::pi * 80 * 5;

constexpr Workload kWorkloads[] = {
    {"outlines", [] { return DrawsAsIfUndisturbed(DrawRing, 0.99 * kRingArea, 1.01 * kRingArea); }},
    {"glyphs", [] { return DrawsAsIfUndisturbed(DrawLetters, 26 * 40, 26 * 120); }},
};

}  // namespace

std::span<const Workload> DrawingWorkloads() { return kWorkloads; }

}  // namespace vantrel
