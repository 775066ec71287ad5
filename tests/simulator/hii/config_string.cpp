#include "tests/simulator/hii/config_string.h"

#include <algorithm>

namespace vantrel::sim {
namespace {

constexpr TextView kDigits = u"0123456789abcdef";

void AppendHex(Text& out, unsigned value, int digits) {
  while (digits-- > 0) out += kDigits[(value >> (4 * digits)) & 0xF];
}

// Takes "<key><hexadecimal digits>" off the front and gives the number's bytes, least significant first.
std::optional<ByteVector> TakeValue(TextView& rest, TextView key) {
  if (!rest.starts_with(key)) return std::nullopt;
  const auto digits = rest.substr(key.size(), rest.find(u'&', key.size()) - key.size());
  ByteVector bytes((digits.size() + 1) / 2);
  for (size_t i = 0; i < digits.size(); ++i) {
    const auto digit = HexDigitValue(digits[digits.size() - 1 - i]);
    if (!digit) return std::nullopt;
    bytes[i / 2] |= *digit << (4 * (i % 2));
  }
  rest.remove_prefix(key.size() + digits.size());
  return bytes;
}

std::optional<size_t> TakeNumber(TextView& rest, TextView key) {
  const auto bytes = TakeValue(rest, key);
  if (!bytes || bytes->empty()) return std::nullopt;
  size_t number = 0;
  for (auto byte = bytes->rbegin(); byte != bytes->rend(); ++byte) {
    number = number << 8 | *byte;
    if (number > UINT32_MAX) return std::nullopt;
  }
  return number;
}

struct Range {
  size_t offset;
  size_t width;
};

std::optional<Range> TakeRange(TextView& rest) {
  const auto offset = TakeNumber(rest, u"&OFFSET=");
  const auto width = TakeNumber(rest, u"&WIDTH=");
  if (!offset || !width) return std::nullopt;
  return Range{*offset, *width};
}

}  // namespace

Text MakeConfigHeader(const EFI_GUID& guid, TextView name, Bytes device_path) {
  Text header = u"GUID=";
  for (const uint8_t byte : BytesOf(guid)) AppendHex(header, byte, 2);
  header += u"&NAME=";
  for (const char16_t c : name) AppendHex(header, c, 4);
  header += u"&PATH=";
  for (const uint8_t byte : device_path) AppendHex(header, byte, 2);
  return header;
}

std::optional<ConfigHeader> ConfigHeader::Parse(TextView config) {
  TextView rest = config;
  const auto guid = TakeValue(rest, u"GUID=");
  const auto name = TakeValue(rest, u"&NAME=");
  auto path = TakeValue(rest, u"&PATH=");
  if (!guid || guid->size() != sizeof(EFI_GUID) || !name || !path) return std::nullopt;
  std::ranges::reverse(*path);  // A path is written in memory order, not as a number.
  return ConfigHeader{config.substr(0, config.size() - rest.size()), std::move(*path)};
}

std::vector<TextView> SplitByStore(TextView configs) {
  std::vector<TextView> stores;
  for (;;) {
    const size_t next = configs.find(u"&GUID=");
    stores.push_back(configs.substr(0, next));
    if (next == TextView::npos) return stores;
    configs.remove_prefix(next + 1);
  }
}

EFI_STATUS EncodeBlock(TextView request, Bytes block, Text& config, size_t& progress) {
  progress = 0;
  const auto header = ConfigHeader::Parse(request);
  if (!header) return EFI_INVALID_PARAMETER;
  config = header->text;
  for (progress = header->text.size(); progress < request.size();) {
    TextView rest = request.substr(progress);
    const auto range = TakeRange(rest);
    if (!range) return EFI_INVALID_PARAMETER;
    if (range->offset + range->width > block.size()) return EFI_DEVICE_ERROR;
    const size_t next = request.size() - rest.size();
    config.append(request.substr(progress, next - progress)).append(u"&VALUE=");
    for (size_t i = range->width; i > 0; --i) AppendHex(config, block[range->offset + i - 1], 2);
    progress = next;
  }
  return EFI_SUCCESS;
}

EFI_STATUS DecodeBlock(TextView config, MutableBytes block, size_t& end, size_t& progress) {
  progress = 0;
  end = 0;
  const auto header = ConfigHeader::Parse(config);
  if (!header) return EFI_INVALID_PARAMETER;
  for (progress = header->text.size(); progress < config.size();) {
    TextView rest = config.substr(progress);
    const auto range = TakeRange(rest);
    auto value = TakeValue(rest, u"&VALUE=");
    if (!range || !value || value->empty()) return EFI_INVALID_PARAMETER;
    end = std::max(end, range->offset + range->width);
    if (range->offset + range->width <= block.size()) {
      value->resize(range->width);
      std::ranges::copy(*value, block.subspan(range->offset).begin());
    }
    progress = config.size() - rest.size();
  }
  return end <= block.size() ? EFI_SUCCESS : EFI_BUFFER_TOO_SMALL;
}

Text WholeBlockRequest(uint16_t size) {
  Text request = u"&OFFSET=0000&WIDTH=";
  AppendHex(request, size, 4);
  return request;
}

}  // namespace vantrel::sim
