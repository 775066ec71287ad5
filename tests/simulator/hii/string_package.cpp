#include "tests/simulator/hii/string_package.h"

#include <cstring>

#include "platform/byte_reader.h"

namespace vantrel::sim {
namespace {

using Strings = std::vector<std::optional<Text>>;

// The four kinds of text block in each encoding differ in two bits.
void ReadTextBlock(HiiStringBlock block, ByteReader& in, Strings& strings) {
  constexpr uint8_t kHasFont = 1;
  constexpr uint8_t kHasCount = 2;
  const auto bits = static_cast<uint8_t>(block);
  if (bits & kHasFont) in.U8();
  for (int count = bits & kHasCount ? in.U16() : 1; count > 0 && in.Ok(); --count) {
    strings.emplace_back(block >= HiiStringBlock::kStringUcs2 ? in.TerminatedText() : Widen(in.TerminatedAscii()));
  }
}

// An extension's length counts its two type bytes and the length field itself.
template <typename Length>
void SkipExtension(ByteReader& in) {
  in.U8();
  in.Take(in.Read<Length>() - (2 + sizeof(Length)));
}

bool ReadBlock(HiiStringBlock block, ByteReader& in, Strings& strings) {
  if (block >= HiiStringBlock::kStringScsu && block <= HiiStringBlock::kStringsUcs2Font) {
    ReadTextBlock(block, in, strings);
    return true;
  }
  switch (block) {
    case HiiStringBlock::kDuplicate: {
      const size_t original = in.U16();
      if (original == 0 || original > strings.size()) return false;
      strings.push_back(strings[original - 1]);
      return true;
    }
    case HiiStringBlock::kSkip1: strings.resize(strings.size() + in.U8()); return true;
    case HiiStringBlock::kSkip2: strings.resize(strings.size() + in.U16()); return true;
    case HiiStringBlock::kExt1: SkipExtension<uint8_t>(in); return true;
    case HiiStringBlock::kExt2: SkipExtension<uint16_t>(in); return true;
    case HiiStringBlock::kExt4: SkipExtension<uint32_t>(in); return true;
    default: return false;
  }
}

}  // namespace

std::optional<StringPackage> StringPackage::Parse(Bytes package) {
  ByteReader head(package);
  const auto header = head.Read<EFI_HII_STRING_PACKAGE_HDR>();
  StringPackage result{.language = head.TerminatedAscii()};
  if (!head.Ok() || header.HdrSize > package.size()) return std::nullopt;

  ByteReader in(package.subspan(header.HdrSize));
  for (;;) {
    const auto block = static_cast<HiiStringBlock>(in.U8());
    if (!in.Ok()) return std::nullopt;
    if (block == HiiStringBlock::kEnd) return result;
    if (!ReadBlock(block, in, result.strings)) return std::nullopt;
  }
}

const ByteVector& StringPackage::Serialize() const& {
  if (serialized) return *serialized;
  constexpr size_t kSkipBytes = 2;
  const auto header_size = static_cast<uint32_t>(sizeof(EFI_HII_STRING_PACKAGE_HDR) + language.size() + 1);
  size_t size = header_size + 1;
  for (const auto& text : strings) size += text ? 1 + (text->size() + 1) * sizeof(char16_t) : kSkipBytes;

  // Sized first and filled in place: the board's lists hold thousands of strings, and each entry to setup reads them.
  ByteVector bytes(size);
  uint8_t* out = bytes.data();
  const auto put = [&out](const void* from, size_t count) {
    out = static_cast<uint8_t*>(std::memcpy(out, from, count)) + count;
  };
  const EFI_HII_STRING_PACKAGE_HDR header{
      .Header = EFI_HII_PACKAGE_HEADER::Make(HiiPackageType::kStrings, static_cast<uint32_t>(size)),
      .HdrSize = header_size,
      .StringInfoOffset = header_size,
      .LanguageName = 1,
  };
  put(&header, sizeof(header));
  put(language.c_str(), language.size() + 1);
  for (const auto& text : strings) {
    if (text) {
      *out++ = static_cast<uint8_t>(HiiStringBlock::kStringUcs2);
      put(text->c_str(), (text->size() + 1) * sizeof(char16_t));
    } else {
      *out++ = static_cast<uint8_t>(HiiStringBlock::kSkip1);
      *out++ = 1;
    }
  }
  *out = static_cast<uint8_t>(HiiStringBlock::kEnd);
  return serialized.emplace(std::move(bytes));
}

bool StringPackage::Speaks(std::string_view code) const {
  // Secondary languages may follow the package's own.
  const std::string_view primary = std::string_view(language).substr(0, language.find(';'));
  return EqualsIgnoringCase(primary, code.substr(0, code.find(';')));
}

const Text* StringPackage::Find(EFI_STRING_ID id) const {
  if (id == 0 || id > strings.size()) return nullptr;
  const auto& text = strings[id - 1];
  return text ? &*text : nullptr;
}

}  // namespace vantrel::sim
