#include "engine/config/config_string.h"

#include <algorithm>

#include "platform/byte_reader.h"
#include "platform/format.h"

namespace vantrel::engine {
namespace {

constexpr TextView kLowerDigits = u"0123456789abcdef";
constexpr TextView kUpperDigits = u"0123456789ABCDEF";
constexpr size_t kDigitsPerByte = 2;
constexpr size_t kDigitsPerCharacter = 4;
constexpr size_t kLargestNumber = sizeof(uint64_t);
// IFR gives the size of a store in 16 bits; a question may start at the last of those offsets.
constexpr size_t kLargestStore = 128 * kKiB;

void AppendHex(Text& text, uint32_t value, size_t digits, TextView alphabet) {
  while (digits-- > 0) text += alphabet[(value >> (4 * digits)) & 0xF];
}

void AppendBytes(Text& text, Bytes bytes) {
  for (const uint8_t byte : bytes) AppendHex(text, byte, kDigitsPerByte, kLowerDigits);
}

Text EncodeNumber(Bytes value) {
  Text text;
  for (size_t i = value.size(); i-- > 0;) AppendHex(text, value[i], kDigitsPerByte, kUpperDigits);
  return text;
}

bool IsHex(TextView digits) {
  return std::ranges::all_of(digits, [](char16_t c) { return HexDigitValue(c).has_value(); });
}

// Takes the text up to the next "&" off the front.
TextView TakeElement(TextView& rest) {
  const TextView element = rest.substr(0, rest.find(u'&'));
  rest.remove_prefix(std::min(rest.size(), element.size() + 1));
  return element;
}

std::optional<TextView> ValueOf(TextView element, TextView key) {
  if (!element.starts_with(key) || !element.substr(key.size()).starts_with(u'=')) return std::nullopt;
  return element.substr(key.size() + 1);
}

std::optional<uint64_t> NumberOf(TextView element, TextView key) {
  return ParseUnsigned(ValueOf(element, key).value_or(TextView()), 16);
}

}  // namespace

Text BuildConfigHeader(const EFI_GUID& guid, TextView name, Bytes device_path) {
  Text header = u"GUID=";
  AppendBytes(header, BytesOf(guid));
  header += u"&NAME=";
  for (const char16_t c : name) AppendHex(header, c, kDigitsPerCharacter, kLowerDigits);
  header += u"&PATH=";
  AppendBytes(header, device_path);
  return header;
}

Text BlockRequest(size_t offset, size_t width) { return Format(u"OFFSET=%x&WIDTH=%x", offset, width); }

Text BlockResponse(size_t offset, Bytes value) {
  return BlockRequest(offset, value.size()) + u"&VALUE=" + EncodeNumber(value);
}

Text EncodeNameValue(Bytes value, size_t variable_size) {
  if (variable_size <= kLargestNumber) return EncodeNumber(value);
  Text text;
  for (const char16_t c : ByteReader(value).FixedText(value.size() / sizeof(char16_t))) {
    AppendHex(text, c, kDigitsPerCharacter, kUpperDigits);
  }
  return text;
}

void HexToBuffer(TextView digits, MutableBytes destination) {
  std::ranges::fill(destination, 0);
  for (size_t i = 0; i < std::min(digits.size(), destination.size() * kDigitsPerByte); ++i) {
    destination[i / kDigitsPerByte] |= HexDigitValue(digits[digits.size() - 1 - i]).value_or(0)
                                       << (4 * (i % kDigitsPerByte));
  }
}

Result<Buffer> HexToNameValue(TextView digits, size_t variable_size) {
  if (!IsHex(digits)) return EFI_INVALID_PARAMETER;
  const size_t decoded_size = (digits.size() + 1) / kDigitsPerByte;
  auto value = Buffer::Allocate(std::max({variable_size, decoded_size, size_t{1}}), kLargestStore);
  if (!value) return EFI_BAD_BUFFER_SIZE;
  if (variable_size <= kLargestNumber) {
    HexToBuffer(digits, *value);
    return value;
  }
  for (size_t i = 0; i < digits.size() / kDigitsPerCharacter; ++i) {
    HexToBuffer(digits.substr(i * kDigitsPerCharacter, kDigitsPerCharacter),
                value->bytes().subspan(i * sizeof(char16_t), sizeof(char16_t)));
  }
  return value;
}

Result<TextView> ResponseElements(TextView response) {
  for (const TextView key : {u"GUID", u"NAME", u"PATH"}) {
    if (!ValueOf(TakeElement(response), key)) return EFI_NOT_FOUND;
  }
  return response.substr(0, response.find(u"&GUID="));
}

Result<std::vector<ConfigBlock>> ParseConfigBlocks(TextView elements) {
  std::vector<ConfigBlock> blocks;
  while (!elements.empty()) {
    const auto offset = NumberOf(TakeElement(elements), u"OFFSET");
    const auto width = NumberOf(TakeElement(elements), u"WIDTH");
    const auto value = ValueOf(TakeElement(elements), u"VALUE");
    if (!offset || !width || !Fits(*offset, *width, kLargestStore)) return EFI_INVALID_PARAMETER;
    if (!value || value->empty() || !IsHex(*value)) return EFI_INVALID_PARAMETER;
    blocks.push_back({*offset, *width, *value});
  }
  return blocks;
}

Result<Buffer> ParseBufferResponse(TextView response, size_t offset, size_t size) {
  const auto elements = ResponseElements(response);
  if (!elements) return elements.status();
  auto blocks = ParseConfigBlocks(*elements);
  if (!blocks) return EFI_NOT_FOUND;
  std::ranges::sort(*blocks, {}, &ConfigBlock::offset);

  auto value = Buffer::Allocate(size, kLargestStore);
  if (!value) return value;
  size_t covered = 0;
  for (const ConfigBlock& block : *blocks) {
    const size_t next = offset + covered;
    if (block.offset > next || block.offset + block.width <= next) continue;
    const size_t skipped = next - block.offset;
    const size_t taken = std::min(block.width - skipped, size - covered);
    const size_t digits = block.value.size() - std::min(block.value.size(), skipped * kDigitsPerByte);
    HexToBuffer(block.value.substr(0, digits), value->bytes().subspan(covered, taken));
    covered += taken;
  }
  if (covered == 0) return EFI_NOT_FOUND;
  RETURN_IF_ERROR(value->Resize(covered));
  return value;
}

Result<Buffer> ParseNameValueResponse(TextView response, TextView name, size_t variable_size) {
  auto elements = ResponseElements(response);
  while (elements && !elements->empty()) {
    if (const auto digits = ValueOf(TakeElement(*elements), name)) return HexToNameValue(*digits, variable_size);
  }
  return EFI_NOT_FOUND;
}

Result<Text> RenamedStoreHeader(TextView header, TextView response, size_t size) {
  TextView ours = header;
  TextView theirs = response;
  const TextView our_guid = TakeElement(ours), our_name = TakeElement(ours), our_path = TakeElement(ours);
  const TextView guid = TakeElement(theirs), name = TakeElement(theirs), path = TakeElement(theirs);
  if (!ValueOf(our_guid, u"GUID") || !ValueOf(name, u"NAME") || !ValueOf(our_path, u"PATH")) return EFI_NOT_FOUND;
  if (!EqualsIgnoringCase(guid, our_guid) || !EqualsIgnoringCase(path, our_path) ||
      EqualsIgnoringCase(name, our_name)) {
    return EFI_NOT_FOUND;
  }
  if (theirs.find(u"GUID=") != TextView::npos) return EFI_NOT_FOUND;
  const auto value = ParseBufferResponse(response, 0, size);
  if (!value || value->size() < size) return EFI_NOT_FOUND;
  return Text(response.substr(0, guid.size() + name.size() + path.size() + 2));
}

Text StripValueElements(TextView response) {
  Text request;
  while (!response.empty()) {
    const TextView element = TakeElement(response);
    if (ValueOf(element, u"VALUE")) continue;
    if (!request.empty()) request += u'&';
    request += element;
  }
  return request;
}

}  // namespace vantrel::engine
