#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/strings/hii_protocols.h"
#include "engine/strings/package_notifications.h"
#include "platform/format.h"
#include "platform/result.h"
#include "platform/text.h"

namespace vantrel::engine {

// What the functions that give a string id return when they fail.
inline constexpr EFI_STRING_ID kInvalidStringId = 0xFFFF;
// In place of an id: make a new string. HII never takes an id back, so keep the one you get and write to it again.
inline constexpr EFI_STRING_ID kNewStringId = 0;

// One of the languages that setup offers.
struct PlatformLanguage {
  std::string code;
  // What the language calls itself, and a string of the driver that reads so in every language.
  std::optional<Text> name;
  EFI_STRING_ID name_id = kInvalidStringId;
};

// Reads and writes the strings of HII package lists, the driver's own and other drivers'. Wherever a handle is taken,
// one with all bits set stands for the driver's own list.
class HiiStrings {
 public:
  explicit HiiStrings(HiiProtocols& protocols) : protocols_(protocols) {}
  HiiStrings(const HiiStrings&) = delete;
  HiiStrings& operator=(const HiiStrings&) = delete;
  ~HiiStrings() { RemoveOwnPackageList(); }

  // Puts the string packages on the image's handle into the database, for as long as this object lives.
  EFI_STATUS RegisterOwnPackageList(EFI_HANDLE image);
  // Null until that has succeeded.
  EFI_HII_HANDLE own_handle() const { return own_handle_; }

  // The language of the user interface: PlatformLang as it was on first use, until another is set.
  const std::string& CurrentLanguage();
  void SetCurrentLanguage(std::string_view code) { current_language_ = code; }

  // PlatformLang as it was last read, which is not always the language on the screen.
  const std::string& GetPlatformLanguage(bool refresh = false);

  // Builds the table of the languages on offer anew.
  void InitPlatformLanguages();
  const std::vector<PlatformLanguage>& platform_languages() const { return platform_languages_; }

  // The languages of a package list, separated by ";".
  std::optional<std::string> GetPackageLanguages(EFI_HII_HANDLE handle);

  // The string in `language`, by default the current one; in the best language there is when that one lacks it.
  std::optional<Text> GetHiiString(EFI_HII_HANDLE handle, EFI_STRING_ID id, std::string_view language = {});
  // One of the driver's own strings in the current language; empty when it is missing.
  Text OwnString(EFI_STRING_ID id) { return GetHiiString(own_handle_, id).value_or(Text()); }
  // Prefers PlatformLang as it is stored now, then English.
  Result<Text> GetStringBestLanguage(EFI_HII_HANDLE handle, EFI_STRING_ID id);
  // Reads as GetStringBestLanguage does, into the caller's text, whose storage grows when the string does not fit and
  // stays the caller's from one read to the next. On failure the text is left as it was.
  EFI_STATUS GetStringGrow(EFI_HII_HANDLE handle, EFI_STRING_ID id, Text& text);
  // Prefers `language`, then PlatformLang as it was last read, then English.
  Result<Text> GetStringInLanguage(EFI_HII_HANDLE handle, EFI_STRING_ID id, std::string_view language);

  // Writes in the list's best match for `language`, and never in an unrelated one. Returns the string's id.
  EFI_STRING_ID SetHiiString(EFI_HII_HANDLE handle, EFI_STRING_ID id, std::string_view language, const Text& text);
  // A new string that reads the same in every language of the list.
  EFI_STRING_ID AddStringAllLanguages(EFI_HII_HANDLE handle, const Text& text);
  // Writes, or with kNewStringId creates, a string in every language on offer. Returns `id` when none takes it.
  EFI_STRING_ID UpdateStringAllLanguages(EFI_HII_HANDLE handle, EFI_STRING_ID id, const Text& text);
  // Formats a text, cut to 1023 characters, and writes it under an existing id in every language of the list, not
  // only those on offer. Stops at the first language that refuses it and returns that failure; uses up no id.
  template <typename... Arguments>
  EFI_STATUS SetHiiStringPrintf(EFI_HII_HANDLE handle, EFI_STRING_ID id, TextView format,
                                const Arguments&... arguments) {
    return SetInListLanguages(handle, id, Format(format, arguments...));
  }

 private:
  // What a list's languages were when last read, and which of them suited the last reader.
  struct ListLanguages {
    EFI_HII_HANDLE handle = nullptr;
    std::string supported;
    bool matched = false;
    std::string asked_for;
    std::string platform_language;
    std::optional<std::string> best;
  };

  EFI_HII_HANDLE Resolve(EFI_HII_HANDLE handle) const;
  void RemoveOwnPackageList();
  // Reading the languages of a list for every string was a good part of building a page, so they are kept for as
  // long as the database says that no string package came or went. Until it can say so, nothing is kept.
  void ForgetChangedLanguages();
  // These two need the protocols located. The first gives null when the list cannot be read, and what it gives lasts
  // until it is called again.
  ListLanguages* Languages(EFI_HII_HANDLE handle);
  // Prefers `language`, then PlatformLang as it was last read, then English.
  Result<Text> InLanguage(EFI_HII_HANDLE handle, EFI_STRING_ID id, std::string_view language);
  EFI_STATUS SetInListLanguages(EFI_HII_HANDLE handle, EFI_STRING_ID id, Text text);
  // The list's languages as the database gives them, unkept.
  Result<std::string> ReadLanguages(EFI_HII_HANDLE handle);
  // These two take a language exactly as the list spells it, and the protocols as located.
  Result<Text> Read(EFI_HII_HANDLE handle, EFI_STRING_ID id, const std::string& language);
  EFI_STRING_ID Write(EFI_HII_HANDLE handle, EFI_STRING_ID id, const std::string& language, const Text& text);

  HiiProtocols& protocols_;
  EFI_HII_HANDLE own_handle_ = nullptr;
  // Empty until they are first needed.
  std::string current_language_;
  std::string platform_language_;
  std::vector<PlatformLanguage> platform_languages_;

  StringPackageNotifications string_packages_;
  // A string that this driver adds may bring a new language to a list, and not every firmware reports that.
  bool languages_stale_ = false;
  std::vector<ListLanguages> languages_;
};

}  // namespace vantrel::engine
