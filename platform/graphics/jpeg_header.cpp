/*
 * Walks the marker segments of a JPEG file up to the start of the scan and gathers in one
 * JpegHeader what the decoder needs. ParseJpegMarkers cuts out each segment and ParseSegment hands
 * it to the parser for its marker. These parsers check values but not whether the segment was long
 * enough; the caller asks the segment's reader for that afterwards. Tables and scan remain views
 * of the file, which must outlive the header.
 */
#include "platform/graphics/jpeg_header.h"

#include <algorithm>

namespace vantrel {
namespace {

constexpr uint8_t kSampleBits = 8;
constexpr uint8_t kFullSampling = 0x11;
constexpr uint8_t kDoubleSampling = 0x22;
constexpr std::array<uint8_t, 5> kJfifSignature{'J', 'F', 'I', 'F', 0};
constexpr uint8_t kAdobeApplication = 0xEE;
constexpr std::array<uint8_t, 5> kAdobeSignature{'A', 'd', 'o', 'b', 'e'};
constexpr size_t kAdobeTransformOffset = 11;
constexpr std::array<uint8_t, 3> kRgbIdentifiers{'R', 'G', 'B'};

bool StartsWith(Bytes data, Bytes start) { return SameBytes(data.first(std::min(data.size(), start.size())), start); }

// The scan decodes Y, Cb and Cr. An Adobe marker says which the components are; without one, their names may.
bool HoldsRgb(const JpegHeader& header) {
  // The Adobe marker outranks the names: with a transform other than 0, even components named R, G
  // and B are taken as YCbCr.
  if (header.adobe_transform) return *header.adobe_transform == 0;
  return header.identifiers == kRgbIdentifiers;
}

bool ParseFrame(ByteReader& in, JpegHeader& header) {
  if (in.U8() != kSampleBits) return false;
  header.size.height = in.BigU16();
  header.size.width = in.BigU16();
  if (in.U8() != header.components.size()) return false;
  for (auto& component : header.components) {
    // The order alone tells the components apart; their names only tell what they hold.
    header.identifiers[&component - header.components.data()] = in.U8();
    const uint8_t sampling = in.U8();
    const bool luma = &component == &header.components.front();
    // The high half is the horizontal factor and the low half the vertical one. Only the first
    // component may have 0x22, which makes luma_blocks 2; the colour differences must have 0x11.
    if (sampling != kFullSampling && (!luma || sampling != kDoubleSampling)) return false;
    if (luma) header.luma_blocks = sampling >> 4;
    component.quantisation = in.U8();
    // Only the index is checked here, as the table itself may follow later in the file.
    // ParseScanHeader checks that it came.
    if (component.quantisation >= header.quantisation.size()) return false;
  }
  return true;
}

bool ParseQuantisationTables(ByteReader& in, JpegHeader& header) {
  while (!in.AtEnd()) {
    // The high half is the precision, which puts 16-bit tables out of range.
    const uint8_t id = in.U8();
    if (id >= header.quantisation.size()) return false;
    // A later table with the same id replaces the earlier one.
    header.quantisation[id] = in.Take(kJpegBlockSize);
  }
  return true;
}

bool ParseCodeTables(ByteReader& in, JpegHeader& header) {
  while (!in.AtEnd()) {
    const uint8_t name = in.U8();
    const size_t kind = name >> 4;
    const size_t id = name & 0xF;
    // A kind above 1 also picks the AC tables here, but the next line refuses it before they are
    // touched. Name 0x01 means dc[1], and 0x11 means ac[1].
    auto& tables = kind == 0 ? header.dc : header.ac;
    if (kind > 1 || id >= tables.size() || !tables[id].Build(in)) return false;
  }
  return true;
}

bool ParseScanHeader(ByteReader& in, JpegHeader& header) {
  // The size is still empty if no frame came before the scan, so this refuses that order as well
  // as a picture without area.
  if (header.size.IsEmpty() || in.U8() != header.components.size()) return false;
  for (auto& component : header.components) {
    in.Skip(1);
    const uint8_t tables = in.U8();
    component.dc = tables >> 4;
    component.ac = tables & 0xF;
    if (component.dc >= header.dc.size() || component.ac >= header.ac.size()) return false;
    // DecodeBlock indexes the table unchecked, so a missing one must be refused here. A missing
    // code table needs no such test, because it matches no code.
    if (header.quantisation[component.quantisation].empty()) return false;
  }
  return true;
}

bool ParseSegment(uint8_t marker, ByteReader& in, JpegHeader& header) {
  switch (marker) {
    case kJpegBaselineFrame: return ParseFrame(in, header);
    case kJpegQuantisationTables: return ParseQuantisationTables(in, header);
    case kJpegCodeTables: return ParseCodeTables(in, header);
    case kJpegStartOfScan: return ParseScanHeader(in, header);
    case kJpegRestartInterval: header.restart_interval = in.BigU16(); return true;
    case kJpegFirstApplication: {
      const Bytes data = in.Rest();
      // Added to the flag rather than assigned, so that a later segment of the same marker with
      // other contents does not clear it.
      header.jfif |= StartsWith(data, kJfifSignature);
      return true;
    }
    case kAdobeApplication: {
      const Bytes data = in.Rest();
      // The signature covers only 5 bytes, so the length must be checked before byte 11 is read.
      if (StartsWith(data, kAdobeSignature) && data.size() > kAdobeTransformOffset) {
        header.adobe_transform = data[kAdobeTransformOffset];
      }
      return true;
    }
    default:
      // Application data and comments mean nothing to us. Every other marker belongs to another coding process.
      return marker > kJpegFirstApplication;
  }
}

}  // namespace

std::unique_ptr<JpegHeader> ParseJpegMarkers(Bytes file) {
  ByteReader in(file);
  if (in.U8() != kJpegMarkerPrefix || in.U8() != kJpegStartOfImage) return nullptr;
  auto header = std::make_unique<JpegHeader>();
  while (in.U8() == kJpegMarkerPrefix) {
    uint8_t marker = in.U8();
    while (marker == kJpegMarkerPrefix) marker = in.U8();  // Any number of them may pad a marker.
    // Restart markers stand alone, without a length or data.
    if (marker >= kJpegFirstRestart && marker <= kJpegLastRestart) continue;

    const uint16_t length = in.BigU16();
    // The length counts its own two bytes: 67 leaves 65, enough for one quantisation table of an
    // id and 64 values.
    ByteReader segment(in.Take(length - sizeof(length)));
    if (!in.Ok() || !ParseSegment(marker, segment, *header) || !segment.Ok()) return nullptr;
    if (marker != kJpegStartOfScan) continue;
    header->scan = in.Rest();
    // This has to wait for the scan, since the Adobe marker may come after the frame.
    return HoldsRgb(*header) ? nullptr : std::move(header);
  }
  return nullptr;
}

}  // namespace vantrel
