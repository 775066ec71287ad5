#include "platform/graphics/blend.h"

#include <emmintrin.h>

#include <climits>
#include <cstdint>
#include <cstring>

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

// MultiplyAlpha in each 16-bit lane. Its (p + (p >> 8)) >> 8 of the rounded product p, which stays below 65,536, is
// the high half of p * 257: one multiplication in place of two shifts and an addition, with the same result.
Quad MultiplyLanes(Quad a, Quad b) {
  const Quad product = _mm_add_epi16(_mm_mullo_epi16(a, b), _mm_set1_epi16(128));
  return _mm_mulhi_epu16(product, _mm_set1_epi16(257));
}

// An alpha for each pixel, in both 16-bit lanes of its own.
Quad Factors(Quad alphas) { return _mm_or_si128(alphas, _mm_slli_epi32(alphas, 16)); }

Quad ScaleBy(Quad quad, Quad factors) {
  const Quad even = MultiplyLanes(_mm_and_si128(quad, _mm_set1_epi16(0xFF)), factors);
  const Quad odd = MultiplyLanes(_mm_srli_epi16(quad, 8), factors);
  return _mm_or_si128(even, _mm_slli_epi16(odd, 8));
}

Quad Scale(Quad quad, Quad alphas) { return ScaleBy(quad, Factors(alphas)); }

Quad Blend(Quad bottom, Quad top) {
  return _mm_add_epi32(top, Scale(bottom, _mm_sub_epi32(Repeat(kOpaque), Alphas(top))));
}

// An opaque colour scaled by the coverages has them for its alphas, so what shows of the pixels below follows from
// the coverages' factors without taking the alphas out of the scaled colour again.
Quad BlendOpaque(Quad bottom, Quad colour, Quad coverages) {
  const Quad factors = Factors(coverages);
  return _mm_add_epi32(ScaleBy(colour, factors), ScaleBy(bottom, _mm_sub_epi16(_mm_set1_epi16(kOpaque), factors)));
}

// Four coverages, one to a byte, each in the low byte of its pixel's lane.
Quad Spread(uint32_t four) {
  return _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(four)), Repeat(0)), Repeat(0));
}

// The first one to three pixels of a quad, the others zero, moved without a round trip through memory.
Quad LoadPart(const Pixel* pixels, size_t count) {
  const auto one = [](Pixel pixel) { return _mm_cvtsi32_si128(static_cast<int>(pixel)); };
  if (count == 1) return one(pixels[0]);
  const Quad two = _mm_loadl_epi64(reinterpret_cast<const Quad*>(pixels));
  return count == 2 ? two : _mm_unpacklo_epi64(two, one(pixels[2]));
}
void StorePart(Pixel* pixels, Quad quad, size_t count) {
  if (count == 1) {
    pixels[0] = static_cast<Pixel>(_mm_cvtsi128_si32(quad));
    return;
  }
  _mm_storel_epi64(reinterpret_cast<Quad*>(pixels), quad);
  if (count == 3) pixels[2] = static_cast<Pixel>(_mm_cvtsi128_si32(_mm_unpackhi_epi64(quad, quad)));
}

// Most of a layer of text is clear, so clear pixels are passed over this many at a time.
constexpr size_t kBlock = 4 * kQuad;

size_t CountClearBlocks(std::span<const Pixel> pixels) {
  size_t count = 0;
  for (; count < pixels.size() / kBlock; ++count) {
    const Pixel* block = &pixels[count * kBlock];
    if (!AllEqual(Load(block) | Load(block + kQuad) | Load(block + 2 * kQuad) | Load(block + 3 * kQuad), 0)) break;
  }
  return count;
}

// Inlined into the loops over the rows of a mask, which is how glyphs are drawn: a call for each of their short rows
// would cost more than its blending.
template <bool kOpaqueTop>
[[gnu::always_inline]] inline Quad BlendCovered(Quad bottom, Quad top, uint32_t four) {
  if constexpr (kOpaqueTop) return BlendOpaque(bottom, top, Spread(four));
  return Blend(bottom, Scale(top, Spread(four)));
}

template <bool kOpaqueTop>
[[gnu::always_inline]] inline void BlendCoverage(Pixel* run, const uint8_t* coverage, size_t length, Quad top) {
  size_t i = 0;
  for (; i + kQuad <= length; i += kQuad) {
    uint32_t four = 0;
    std::memcpy(&four, &coverage[i], kQuad);
    if (four != 0) Store(&run[i], BlendCovered<kOpaqueTop>(Load(&run[i]), top, four));
  }
  // A glyph's rows are a few pixels wide, so most of them end in part of a quad, which costs less in a register than
  // a pixel at a time.
  const size_t rest = length - i;
  if (rest == 0) return;
  if (length >= kQuad) {
    // The last full quad again, its first pixels, blended already, now with no coverage, which leaves them as they
    // are: cheaper than putting a part of a quad together.
    const size_t last = length - kQuad;
    uint32_t four = 0;
    std::memcpy(&four, &coverage[last], kQuad);
    four &= ~uint32_t{0} << (CHAR_BIT * (kQuad - rest));
    if (four != 0) Store(&run[last], BlendCovered<kOpaqueTop>(Load(&run[last]), top, four));
    return;
  }
  // Spelled out for the three lengths it can have: as a loop, it is compiled for any length.
  uint32_t four = coverage[i];
  if (rest > 1) four |= uint32_t{coverage[i + 1]} << CHAR_BIT;
  if (rest > 2) four |= uint32_t{coverage[i + 2]} << (2 * CHAR_BIT);
  if (four != 0) StorePart(&run[i], BlendCovered<kOpaqueTop>(LoadPart(&run[i], rest), top, four), rest);
}

}  // namespace

void FillRun(std::span<Pixel> run, Pixel pixel) {
  size_t i = 0;
#pragma GCC unroll 4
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
  if (AlphaOf(pixel) == kOpaque) return BlendCoverage<true>(run.data(), coverage.data(), run.size(), Repeat(pixel));
  BlendCoverage<false>(run.data(), coverage.data(), run.size(), Repeat(pixel));
}

void BlendRows(std::span<Pixel> rows, size_t stride, Pixel pixel, std::span<const uint8_t> coverage,
               size_t coverage_stride, Size size) {
  if (size.IsEmpty()) return;
  const auto width = static_cast<size_t>(size.width);
  const auto height = static_cast<size_t>(size.height);
  // Both spans must hold the last row, whose end is all that the strides leave out.
  const std::span<Pixel> to = rows.first(((height - 1) * stride) + width);
  const std::span<const uint8_t> from = coverage.first(((height - 1) * coverage_stride) + width);
  const Quad top = Repeat(pixel);
  // Text is mostly opaque.
  if (AlphaOf(pixel) == kOpaque) {
    for (size_t y = 0; y < height; ++y) BlendCoverage<true>(&to[y * stride], &from[y * coverage_stride], width, top);
    return;
  }
  for (size_t y = 0; y < height; ++y) BlendCoverage<false>(&to[y * stride], &from[y * coverage_stride], width, top);
}

void BlendRun(std::span<Pixel> run, std::span<const Pixel> source, uint8_t alpha) {
  size_t i = 0;
  for (; i + kQuad <= run.size(); i += kQuad) {
    Quad top = Load(&source[i]);
    if (AllEqual(top, 0)) {
      i += CountClearBlocks(source.subspan(i + kQuad)) * kBlock;
      continue;
    }
    if (alpha != kOpaque) top = Scale(top, Repeat(alpha));
    Store(&run[i], AllEqual(Alphas(top), kOpaque) ? top : Blend(Load(&run[i]), top));
  }
  for (; i < run.size(); ++i) run[i] = BlendPixel(run[i], ScalePixel(source[i], alpha));
}

}  // namespace vantrel
