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

// A pixel's four channels, each in a 16-bit lane of its own: the even ones (blue and red), the odd ones (green and
// alpha), and the pixels put together again from both.
constexpr int16_t kChannelMask = 0xFF;
Quad EvenChannels(Quad quad) { return _mm_and_si128(quad, _mm_set1_epi16(kChannelMask)); }
Quad OddChannels(Quad quad) { return _mm_srli_epi16(quad, CHAR_BIT); }
Quad JoinChannels(Quad even, Quad odd) { return _mm_or_si128(even, _mm_slli_epi16(odd, CHAR_BIT)); }

Quad ScaleBy(Quad quad, Quad factors) {
  return JoinChannels(MultiplyLanes(EvenChannels(quad), factors), MultiplyLanes(OddChannels(quad), factors));
}

Quad Scale(Quad quad, Quad alphas) { return ScaleBy(quad, Factors(alphas)); }

Quad Blend(Quad bottom, Quad top) {
  return _mm_add_epi32(top, Scale(bottom, _mm_sub_epi32(Repeat(kOpaque), Alphas(top))));
}

// An opaque colour scaled by the coverages has them for its alphas, so what shows of the pixels below follows from
// the coverages' factors without taking the alphas out of the scaled colour again. The two parts of a channel add up
// to 255 at most, so each pair of channels is added before the pixels are put together again.
Quad BlendOpaque(Quad bottom, Quad colour, Quad coverages) {
  const Quad factors = Factors(coverages);
  const Quad rest = _mm_sub_epi16(_mm_set1_epi16(kOpaque), factors);
  const auto mix = [&](Quad top, Quad below) {
    return _mm_add_epi16(MultiplyLanes(top, factors), MultiplyLanes(below, rest));
  };
  return JoinChannels(mix(EvenChannels(colour), EvenChannels(bottom)), mix(OddChannels(colour), OddChannels(bottom)));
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

// How each row of a mask ends, which is the same for all of them: worked out once for the whole mask.
struct RowEnd {
  explicit RowEnd(size_t length)
      : whole(length - (length % kQuad)),
        rest(length % kQuad),
        own(length >= kQuad && rest != 0 ? ~uint32_t{0} << (CHAR_BIT * (kQuad - rest)) : 0) {}
  size_t whole;  // The pixels in full quads.
  size_t rest;   // Those after them.
  uint32_t own;  // Which coverages of the last full quad no quad before it holds.
};

uint32_t ReadFour(const uint8_t* coverage) {
  uint32_t four = 0;
  std::memcpy(&four, coverage, kQuad);
  return four;
}

template <bool kOpaqueTop>
[[gnu::always_inline]] inline void BlendCoverage(Pixel* run, const uint8_t* coverage, size_t length, const RowEnd& end,
                                                 Quad top) {
  const auto whole_quads = [&] {
    for (size_t i = 0; i < end.whole; i += kQuad) {
      const uint32_t four = ReadFour(&coverage[i]);
      if (four != 0) Store(&run[i], BlendCovered<kOpaqueTop>(Load(&run[i]), top, four));
    }
  };
  // A glyph's rows are a few pixels wide, so most of them end in part of a quad, which costs less in a register than
  // a pixel at a time.
  if (end.rest == 0) return whole_quads();
  if (length >= kQuad) {
    // The last full quad, which overlaps the one before it, is blended from the pixels as they were and stored after
    // the others: the pixels both hold come out the same from each. Read after the one before it was stored, it would
    // wait for that store to reach memory, which a glyph's every row would pay. Where its own pixels are clear, the
    // others have done all there is.
    const size_t last = length - kQuad;
    const uint32_t four = ReadFour(&coverage[last]);
    const bool own = (four & end.own) != 0;
    const Quad tail = own ? BlendCovered<kOpaqueTop>(Load(&run[last]), top, four) : Quad{};
    whole_quads();
    if (own) Store(&run[last], tail);
    return;
  }
  // Spelled out for the three lengths it can have: as a loop, it is compiled for any length.
  const size_t i = end.whole;
  uint32_t four = coverage[i];
  if (end.rest > 1) four |= uint32_t{coverage[i + 1]} << CHAR_BIT;
  if (end.rest > 2) four |= uint32_t{coverage[i + 2]} << (2 * CHAR_BIT);
  if (four != 0) StorePart(&run[i], BlendCovered<kOpaqueTop>(LoadPart(&run[i], end.rest), top, four), end.rest);
}

// The rows of a mask, each a stride after the one above it in pixels and in coverages.
template <bool kOpaqueTop>
[[gnu::always_inline]] inline void BlendCoverageRows(Pixel* rows, size_t stride, const uint8_t* coverage,
                                                     size_t coverage_stride, Size size, Quad top) {
  const auto width = static_cast<size_t>(size.width);
  const RowEnd end(width);
  for (int y = 0; y < size.height; ++y, rows += stride, coverage += coverage_stride) {
    BlendCoverage<kOpaqueTop>(rows, coverage, width, end, top);
  }
}

// A run of at least a quad ends in one more quad, which overlaps the last: the same pixels stored again cost less
// than a loop over the one to three that are left.
[[gnu::always_inline]] inline void FillLine(Pixel* run, size_t length, Quad quad) {
  size_t i = 0;
#pragma GCC unroll 4
  for (; i + kQuad <= length; i += kQuad) Store(&run[i], quad);
  if (i < length) Store(&run[length - kQuad], quad);
}

[[gnu::always_inline]] inline void BlendLine(Pixel* run, size_t length, Pixel pixel) {
  size_t i = 0;
  for (; i + kQuad <= length; i += kQuad) Store(&run[i], Blend(Load(&run[i]), Repeat(pixel)));
  for (; i < length; ++i) run[i] = BlendPixel(run[i], pixel);
}

}  // namespace

void FillRun(std::span<Pixel> run, Pixel pixel) {
  if (run.size() >= kQuad) return FillLine(run.data(), run.size(), Repeat(pixel));
  for (Pixel& each : run) each = pixel;
}

void BlendRun(std::span<Pixel> run, Pixel pixel) {
  if (AlphaOf(pixel) == kOpaque) return FillRun(run, pixel);
  if (pixel != 0) BlendLine(run.data(), run.size(), pixel);
}

void BlendRows(std::span<Pixel> rows, size_t stride, Pixel pixel, Size size) {
  if (size.IsEmpty() || pixel == 0) return;
  const auto width = static_cast<size_t>(size.width);
  const auto height = static_cast<size_t>(size.height);
  const std::span<Pixel> to = rows.first(((height - 1) * stride) + width);
  if (AlphaOf(pixel) != kOpaque) {
    for (size_t y = 0; y < height; ++y) BlendLine(&to[y * stride], width, pixel);
    return;
  }
  // Most boxes are wide, but the edges of an outline are a pixel or two across and many rows high.
  if (width >= kQuad) {
    for (size_t y = 0; y < height; ++y) FillLine(&to[y * stride], width, Repeat(pixel));
    return;
  }
  for (size_t y = 0; y < height; ++y) {
    for (size_t x = 0; x < width; ++x) to[(y * stride) + x] = pixel;
  }
}

void BlendRun(std::span<Pixel> run, Pixel pixel, std::span<const uint8_t> coverage) {
  const RowEnd end(run.size());
  const uint8_t* from = coverage.first(run.size()).data();
  if (AlphaOf(pixel) == kOpaque) return BlendCoverage<true>(run.data(), from, run.size(), end, Repeat(pixel));
  BlendCoverage<false>(run.data(), from, run.size(), end, Repeat(pixel));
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
  if (AlphaOf(pixel) == kOpaque)
    return BlendCoverageRows<true>(to.data(), stride, from.data(), coverage_stride, size, top);
  BlendCoverageRows<false>(to.data(), stride, from.data(), coverage_stride, size, top);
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
  // An icon's rows are a few quads long, and most end in part of one, which costs less in a register than a pixel at a
  // time.
  const size_t rest = run.size() - i;
  if (rest == 0) return;
  Quad top = LoadPart(&source[i], rest);
  if (AllEqual(top, 0)) return;
  if (alpha != kOpaque) top = Scale(top, Repeat(alpha));
  StorePart(&run[i], Blend(LoadPart(&run[i], rest), top), rest);
}

}  // namespace vantrel
