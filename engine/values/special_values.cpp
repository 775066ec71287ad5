#include "engine/values/special_values.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/values/legacy_order.h"
#include "platform/byte_reader.h"
#include "platform/debug.h"

namespace vantrel::engine {
namespace {

OptionKind KindOf(VariableIndex order) {
  return order == kDriverOrderVariable ? OptionKind::kDriver : OptionKind::kBoot;
}

void MarkDisabledOptions(const BootLists& lists, OptionKind kind, MutableBytes value) {
  const auto options = lists.Options(kind);
  Order order = ParseOrder(value);
  for (uint16_t& number : order) {
    if (const auto* option = FindOption(options, number); option && option->disabled()) {
      number = lists.DisabledNumber(kind);
    }
  }
  CopyBytes(value, ElementBytes(order));
}

void MarkDisabledDevices(uint16_t disabled, MutableBytes value) {
  for (LegacyGroup& group : ParseLegacyGroups(value)) {
    for (uint16_t& entry : group.entries) {
      if ((entry & LEGACY_DEV_ORDER_ENTRY::kDisabledMark) != 0) entry = disabled;
    }
    StoreLegacyEntries(value, group);
  }
}

}  // namespace

Result<Buffer> TranslateSpecialValue(Engine& engine, VariableIndex index, Bytes current, size_t offset, Bytes value) {
  const auto choice = static_cast<uint16_t>(LoadLittleEndian(value));
  if (index == kLanguageVariable) {
    const auto& languages = engine.strings.platform_languages();
    if (choice >= languages.size()) return EFI_INVALID_PARAMETER;
    const std::string& code = languages[choice].code;
    return Buffer::CopyOf(BytesAt(code.c_str(), code.size() + 1));
  }

  BootLists* lists = engine.boot_lists;
  if (!lists || !lists->ListsComplete()) return EFI_NOT_READY;
  if (index == kLegacyOrderVariable) return lists->SetLegacyDevOrderValue(current, offset, choice);
  return BuildOrderValue(current, offset, choice, lists->Options(KindOf(index)), lists->DisabledNumber(KindOf(index)));
}

std::string LanguageCodeOf(Bytes value) { return ByteReader(value).FixedAscii(value.size()); }

void LanguageCodeToIndex(Engine& engine, Bytes code, MutableBytes destination) {
  const auto& languages = engine.strings.platform_languages();
  const auto row = std::ranges::find(languages, LanguageCodeOf(code), &PlatformLanguage::code);
  if (row == languages.end()) return;
  const auto position = static_cast<uint16_t>(row - languages.begin());
  std::ranges::fill(destination, 0);
  CopyBytes(destination, BytesOf(position));
}

void MarkDisabledEntries(Engine& engine, VariableIndex index, MutableBytes value) {
  const BootLists* lists = engine.boot_lists;
  if (!lists || !lists->ListsComplete()) return;
  if (index == kLegacyOrderVariable) {
    MarkDisabledDevices(lists->DisabledNumber(OptionKind::kBoot), value);
  } else if (index == kBootOrderVariable || index == kDriverOrderVariable) {
    MarkDisabledOptions(*lists, KindOf(index), value);
  }
}

bool SelectCurrentLegacyGroup(Engine& engine) {
  const auto option = engine.boot_lists ? engine.boot_lists->CurrentLegacyGroup() : std::nullopt;
  if (!option) return false;
  const EFI_STATUS status = engine.values.WriteCachedBytes(kBootNowVariable, 0, BytesOf(*option));
  if (EFI_ERROR(status)) Debug("setup: select the current legacy group: %r", status);
  return true;
}

}  // namespace vantrel::engine
