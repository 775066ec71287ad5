#include "platform/graphics/blend.h"

#include <emmintrin.h>

namespace vantrel {
namespace {

// Four pixels in an SSE2 register, which UEFI guarantees on x86-64. The arithmetic rounds exactly as that of single
// pixels does, so a picture does not depend on where a clip has cut its runs.
using Quad = __m128i;
constexpr size_t kQuad = sizeof(Quad) / sizeof(Pixel);

Quad Load(const Pixel* pixels) { return _mm_loadu_si128(reinterpret_cast<const Quad*>(pixels)); }
void Store(Pixel* pixels, Quad quad) { _mm_storeu_si128(reinterpret_cast<Quad*>(pixels), quad); }
Quad Repeat(uint32_t value) { return _mm_set1_epi32(static_cast<int>(value)); }
Quad Alphas(Quad quad) { return _mm_srli_epi32(quad, 24); }
bool AllEqual(Quad quad, uint32_t value) { return _mm_movemask_epi8(_mm_cmpeq_epi32(quad, Repeat(value))) == 0xFFFF; }

// MultiplyAlpha in each 16-bit lane.
Quad MultiplyLanes(Quad a, Quad b) {
  const Quad product = _mm_add_epi16(_mm_mullo_epi16(a, b), _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(product, _mm_srli_epi16(product, 8)), 8);
}

Quad Scale(Quad quad, Quad alphas) {
  const Quad factors = _mm_or_si128(alphas, _mm_slli_epi32(alphas, 16));
  const Quad even = MultiplyLanes(_mm_and_si128(quad, _mm_set1_epi16(0xFF)), factors);
  const Quad odd = MultiplyLanes(_mm_srli_epi16(quad, 8), factors);
  return _mm_or_si128(even, _mm_slli_epi16(odd, 8));
}

Quad Blend(Quad bottom, Quad top) {
  return _mm_add_epi32(top, Scale(bottom, _mm_sub_epi32(Repeat(kOpaque), Alphas(top))));
}

}  // namespace

void FillRun(std::span<Pixel> run, Pixel pixel) {
  size_t i = 0;
  for (; i + kQuad <= run.size(); i += kQuad) Store(&run[i], Repeat(pixel));
  for (; i < run.size(); ++i) run[i] = pixel;
}

void BlendRun(std::span<Pixel> run, Pixel pixel) {
  if (AlphaOf(pixel) == kOpaque) return FillRun(run, pixel);
  if (pixel == 0) return;
  size_t i = 0;
  for (; i + kQuad <= run.size(); i += kQuad) Store(&run[i], Blend(Load(&run[i]), Repeat(pixel)));
  for (; i < run.size(); ++i) run[i] = BlendPixel(run[i], pixel);
}

void BlendRun(std::span<Pixel> run, Pixel pixel, std::span<const uint8_t> coverage) {
  for (size_t i = 0; i < run.size(); ++i) {
    if (coverage[i] != 0) run[i] = BlendPixel(run[i], ScalePixel(pixel, coverage[i]));
  }
}

void BlendRun(std::span<Pixel> run, std::span<const Pixel> source, uint8_t alpha) {
  size_t i = 0;
  for (; i + kQuad <= run.size(); i += kQuad) {
    Quad top = Load(&source[i]);
    if (AllEqual(top, 0)) continue;
    if (alpha != kOpaque) top = Scale(top, Repeat(alpha));
    Store(&run[i], AllEqual(Alphas(top), kOpaque) ? top : Blend(Load(&run[i]), top));
  }
  for (; i < run.size(); ++i) run[i] = BlendPixel(run[i], ScalePixel(source[i], alpha));
}

}  // namespace vantrel
