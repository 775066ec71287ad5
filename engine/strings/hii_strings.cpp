#include "engine/strings/hii_strings.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/strings/language_matching.h"
#include "engine/strings/language_variables.h"
#include "platform/buffer.h"
#include "platform/byte_reader.h"
#include "platform/protocol.h"
#include "platform/result.h"

namespace vantrel::engine {
namespace {

// In every string package, the first string is the name of its language.
constexpr EFI_STRING_ID kLanguageNameId = 1;

// Enough for most strings and language lists, which then take one call and not two.
constexpr size_t kFirstReadSize = 256;
constexpr size_t kLargestRead = 256 * kKiB;

// `read(buffer, size)` is an HII service that answers EFI_BUFFER_TOO_SMALL with the size it needs.
template <typename Read>
Result<Buffer> ReadWhole(Read read) {
  Buffer buffer;
  size_t size = kFirstReadSize;
  RETURN_IF_ERROR(buffer.Resize(size));
  EFI_STATUS status = read(buffer.data(), &size);
  if (status == EFI_BUFFER_TOO_SMALL) {
    RETURN_IF_ERROR(buffer.Resize(size, kLargestRead));
    status = read(buffer.data(), &size);
  }
  RETURN_IF_ERROR(status);
  return buffer;
}

// Codes such as "x-UEFI" hold keywords for programs, not text for people.
bool IsPrivateUse(const std::string& language) { return language.starts_with("x-"); }

}  // namespace

EFI_STATUS HiiStrings::RegisterOwnPackageList(EFI_HANDLE image) {
  RemoveOwnPackageList();
  void* list = nullptr;
  RETURN_IF_ERROR(BootServices().OpenProtocol(image, &EFI_HII_PACKAGE_LIST_PROTOCOL::kGuid, &list, image, nullptr,
                                              EFI_OPEN_PROTOCOL_GET_PROTOCOL));
  auto* database = LocateProtocol<EFI_HII_DATABASE_PROTOCOL>();
  if (!database) return EFI_NOT_FOUND;
  EFI_HII_HANDLE handle = nullptr;
  RETURN_IF_ERROR(
      database->NewPackageList(database, static_cast<const EFI_HII_PACKAGE_LIST_HEADER*>(list), nullptr, &handle));
  own_handle_ = handle;
  return EFI_SUCCESS;
}

void HiiStrings::RemoveOwnPackageList() {
  if (!own_handle_) return;
  if (auto* database = LocateProtocol<EFI_HII_DATABASE_PROTOCOL>())
    IgnoreStatus(database->RemovePackageList(database, own_handle_),
                 "a list that the database keeps on the way out is one it still owns");
  own_handle_ = nullptr;
}

const std::string& HiiStrings::CurrentLanguage() {
  if (current_language_.empty()) current_language_ = ReadPlatformLanguage();
  return current_language_;
}

const std::string& HiiStrings::GetPlatformLanguage(bool refresh) {
  if (refresh || platform_language_.empty()) platform_language_ = ReadPlatformLanguage();
  return platform_language_;
}

void HiiStrings::InitPlatformLanguages() {
  std::vector<PlatformLanguage> earlier = std::exchange(platform_languages_, {});
  for (const std::string& code : ReadPlatformLanguageCodes()) {
    PlatformLanguage language{code, GetHiiString(own_handle_, kLanguageNameId, code)};
    // A start builds the table twice, and the name written the first time serves again: every id is used for good.
    const auto before = std::ranges::find(earlier, code, &PlatformLanguage::code);
    const bool still_written = before != earlier.end() && language.name && before->name == language.name &&
                               before->name_id != kInvalidStringId &&
                               GetHiiString(own_handle_, before->name_id, code) == language.name;
    if (still_written) {
      language.name_id = before->name_id;
    } else if (language.name) {
      language.name_id = AddStringAllLanguages(own_handle_, *language.name);
    }
    platform_languages_.push_back(std::move(language));
  }
}

std::optional<std::string> HiiStrings::GetPackageLanguages(EFI_HII_HANDLE handle) {
  if (EFI_ERROR(protocols_.LocateHiiProtocols())) return std::nullopt;
  const ListLanguages* list = Languages(handle);
  if (!list) return std::nullopt;
  return list->supported;
}

std::optional<Text> HiiStrings::GetHiiString(EFI_HII_HANDLE handle, EFI_STRING_ID id, std::string_view language) {
  if (EFI_ERROR(protocols_.LocateHiiProtocols())) return std::nullopt;
  Result<Text> text = InLanguage(handle, id, language.empty() ? CurrentLanguage() : language);
  if (!text) text = Read(handle, id, std::string(kDefaultLanguage));
  if (!text) return std::nullopt;
  return *std::move(text);
}

Result<Text> HiiStrings::GetStringBestLanguage(EFI_HII_HANDLE handle, EFI_STRING_ID id) {
  return GetStringInLanguage(handle, id, GetPlatformLanguage(/*refresh=*/true));
}

EFI_STATUS HiiStrings::GetStringGrow(EFI_HII_HANDLE handle, EFI_STRING_ID id, Text& text) {
  const Result<Text> read = GetStringBestLanguage(handle, id);
  if (!read) return read.status();
  text.assign(*read);
  return EFI_SUCCESS;
}

Result<Text> HiiStrings::GetStringInLanguage(EFI_HII_HANDLE handle, EFI_STRING_ID id, std::string_view language) {
  RETURN_IF_ERROR(protocols_.LocateHiiProtocols());
  return InLanguage(handle, id, language);
}

Result<Text> HiiStrings::InLanguage(EFI_HII_HANDLE handle, EFI_STRING_ID id, std::string_view language) {
  ListLanguages* list = Languages(handle);
  if (!list) return EFI_NOT_FOUND;
  const std::string& platform_language = GetPlatformLanguage();
  if (!list->matched || list->asked_for != language || list->platform_language != platform_language) {
    list->best = MatchBestLanguage(list->supported, {language, platform_language, kDefaultLanguage, list->supported});
    list->asked_for = language;
    list->platform_language = platform_language;
    list->matched = true;
  }
  if (!list->best) return EFI_NOT_FOUND;

  // EFI_INVALID_LANGUAGE says that the string exists, but not in the language asked for.
  Result<Text> text = Read(handle, id, *list->best);
  if (text.status() != EFI_INVALID_LANGUAGE) return text;
  for (const std::string& other : SplitLanguages(list->supported)) {
    text = Read(handle, id, other);
    if (text.status() != EFI_INVALID_LANGUAGE) break;
  }
  return text;
}

EFI_STRING_ID HiiStrings::SetHiiString(EFI_HII_HANDLE handle, EFI_STRING_ID id, std::string_view language,
                                       const Text& text) {
  const auto best = MatchBestLanguage(GetPackageLanguages(handle).value_or(""), {language});
  return best ? Write(handle, id, *best, text) : kInvalidStringId;
}

EFI_STRING_ID HiiStrings::AddStringAllLanguages(EFI_HII_HANDLE handle, const Text& text) {
  std::vector<std::string> languages = SplitLanguages(GetPackageLanguages(handle).value_or(""));
  std::erase_if(languages, IsPrivateUse);
  if (languages.empty()) return kInvalidStringId;

  EFI_STRING_ID id = Write(handle, kNewStringId, languages.front(), text);
  if (id == kInvalidStringId) return id;
  for (size_t i = 1; i < languages.size(); ++i) {
    if (Write(handle, id, languages[i], text) != kInvalidStringId) continue;
    // Some firmware numbers each language's strings apart. The string moves to an id that this language accepts.
    const EFI_STRING_ID moved = Write(handle, kNewStringId, languages[i], text);
    if (moved == kInvalidStringId) continue;
    id = moved;
    for (size_t earlier = 0; earlier < i; ++earlier) Write(handle, id, languages[earlier], text);
  }
  return id;
}

EFI_STRING_ID HiiStrings::UpdateStringAllLanguages(EFI_HII_HANDLE handle, EFI_STRING_ID id, const Text& text) {
  for (const PlatformLanguage& language : platform_languages_) {
    const EFI_STRING_ID written = SetHiiString(handle, id, language.code, text);
    if (written != kInvalidStringId) id = written;
  }
  return id;
}

EFI_STATUS HiiStrings::SetInListLanguages(EFI_HII_HANDLE handle, EFI_STRING_ID id, Text text) {
  constexpr size_t kLongestText = 1023;
  if (text.size() > kLongestText) text.resize(kLongestText);
  RETURN_IF_ERROR(protocols_.LocateHiiProtocols());
  // The list's languages are kept until its string packages change, as they are for reading. Where they cannot be
  // read, the second try is only for the reason.
  const ListLanguages* list = Languages(handle);
  if (!list) return ReadLanguages(handle).status();
  EFI_HII_STRING_PROTOCOL& strings = protocols_.strings();
  for (const std::string& language : SplitLanguages(list->supported)) {
    RETURN_IF_ERROR(strings.SetString(&strings, Resolve(handle), id, language.c_str(), text.c_str(), nullptr));
  }
  return EFI_SUCCESS;
}

Result<std::string> HiiStrings::ReadLanguages(EFI_HII_HANDLE handle) {
  EFI_HII_STRING_PROTOCOL& strings = protocols_.strings();
  const auto list = ReadWhole([&](void* buffer, size_t* size) {
    return strings.GetLanguages(&strings, Resolve(handle), static_cast<char*>(buffer), size);
  });
  if (!list) return list.status();
  return ByteReader(*list).FixedAscii(list->size());
}

void HiiStrings::ForgetChangedLanguages() {
  EFI_HII_DATABASE_PROTOCOL& database = protocols_.database();
  if (string_packages_.database() != &database) {
    languages_.clear();
    IgnoreStatus(string_packages_.Start(database), "without a watch the languages are read afresh each time");
  }
  if (!string_packages_.watching() || std::exchange(languages_stale_, false) || !string_packages_.Take().empty()) {
    languages_.clear();
  }
}

HiiStrings::ListLanguages* HiiStrings::Languages(EFI_HII_HANDLE handle) {
  ForgetChangedLanguages();
  handle = Resolve(handle);
  const auto cached = std::ranges::find(languages_, handle, &ListLanguages::handle);
  if (cached != languages_.end()) return &*cached;
  auto supported = ReadLanguages(handle);
  if (!supported) return nullptr;
  languages_.push_back({.handle = handle, .supported = *std::move(supported)});
  return &languages_.back();
}

EFI_HII_HANDLE HiiStrings::Resolve(EFI_HII_HANDLE handle) const {
  return reinterpret_cast<uintptr_t>(handle) == UINTPTR_MAX ? own_handle_ : handle;
}

Result<Text> HiiStrings::Read(EFI_HII_HANDLE handle, EFI_STRING_ID id, const std::string& language) {
  EFI_HII_STRING_PROTOCOL& strings = protocols_.strings();
  const auto text = ReadWhole([&](void* buffer, size_t* size) {
    return strings.GetString(&strings, language.c_str(), Resolve(handle), id, static_cast<char16_t*>(buffer), size,
                             nullptr);
  });
  if (!text) return text.status();
  return ByteReader(*text).FixedText(text->size() / sizeof(char16_t));
}

EFI_STRING_ID HiiStrings::Write(EFI_HII_HANDLE handle, EFI_STRING_ID id, const std::string& language,
                                const Text& text) {
  EFI_HII_STRING_PROTOCOL& strings = protocols_.strings();
  if (id == kNewStringId) languages_stale_ = true;
  const EFI_STATUS status =
      id == kNewStringId
          ? strings.NewString(&strings, Resolve(handle), &id, language.c_str(), nullptr, text.c_str(), nullptr)
          : strings.SetString(&strings, Resolve(handle), id, language.c_str(), text.c_str(), nullptr);
  return EFI_ERROR(status) ? kInvalidStringId : id;
}

}  // namespace vantrel::engine
