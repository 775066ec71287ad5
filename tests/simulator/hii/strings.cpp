#include "tests/simulator/hii/strings.h"

#include <algorithm>
#include <limits>
#include <string>

namespace vantrel::sim {
namespace {

StringPackage* FindLanguage(PackageList& list, const char* language) {
  const auto found = std::ranges::find_if(
      list.string_packages, [language](const StringPackage& package) { return package.Speaks(language); });
  return found == list.string_packages.end() ? nullptr : &*found;
}

}  // namespace

HiiStringService::HiiStringService(HiiDatabase& database) : Interface(this), database_(database) {
  Serve<&HiiStringService::OnNew>(this, NewString, "NewString", TPL_NOTIFY);
  Serve<&HiiStringService::OnGet>(this, GetString, "GetString", TPL_NOTIFY);
  Serve<&HiiStringService::OnSet>(this, SetString, "SetString", TPL_NOTIFY);
  Serve<&HiiStringService::OnGetLanguages>(this, GetLanguages, "GetLanguages", TPL_NOTIFY);
}

EFI_STATUS HiiStringService::OnNew(EFI_HII_HANDLE handle, EFI_STRING_ID* id, const char* language,
                                   const char16_t* language_name, const char16_t* text, const EFI_FONT_INFO* font) {
  if (handle == nullptr || id == nullptr || language == nullptr || text == nullptr) return EFI_INVALID_PARAMETER;
  PackageList* list = database_.Find(handle);
  if (list == nullptr) return EFI_NOT_FOUND;
  if (list->StringCount() >= std::numeric_limits<EFI_STRING_ID>::max()) return EFI_OUT_OF_RESOURCES;

  StringPackage* package = FindLanguage(*list, language);
  if (package == nullptr) {
    list->string_packages.push_back({language, {language_name != nullptr ? language_name : u""}});
    package = &list->string_packages.back();
  }
  const size_t count = list->StringCount();
  for (StringPackage& each : list->string_packages) {
    each.strings.resize(count);
    each.strings.emplace_back(&each == package ? text : u"");
    each.Changed();
  }
  *id = static_cast<EFI_STRING_ID>(count + 1);
  ++new_string_count_;
  return EFI_SUCCESS;
}

EFI_STATUS HiiStringService::OnGet(const char* language, EFI_HII_HANDLE handle, EFI_STRING_ID id, char16_t* text,
                                   size_t* size, EFI_FONT_INFO** font) {
  if (language == nullptr || handle == nullptr || id == 0 || !IsValidOutput(text, size)) return EFI_INVALID_PARAMETER;
  PackageList* list = database_.Find(handle);
  if (list == nullptr) return EFI_NOT_FOUND;

  const StringPackage* package = FindLanguage(*list, language);
  const Text* found = package != nullptr ? package->Find(id) : nullptr;
  if (found == nullptr) {
    const bool in_another_language = std::ranges::any_of(
        list->string_packages, [id](const StringPackage& other) { return other.Find(id) != nullptr; });
    return in_another_language ? EFI_INVALID_LANGUAGE : EFI_NOT_FOUND;
  }
  if (font != nullptr) *font = nullptr;
  return CopyOut(ElementBytes(*found + u'\0'), size, text);
}

EFI_STATUS HiiStringService::OnSet(EFI_HII_HANDLE handle, EFI_STRING_ID id, const char* language, const char16_t* text,
                                   const EFI_FONT_INFO* font) {
  if (handle == nullptr || id == 0 || language == nullptr || text == nullptr) return EFI_INVALID_PARAMETER;
  PackageList* list = database_.Find(handle);
  StringPackage* package = list != nullptr ? FindLanguage(*list, language) : nullptr;
  if (package == nullptr || id > package->strings.size()) return EFI_NOT_FOUND;
  package->strings[id - 1] = text;
  package->Changed();
  return EFI_SUCCESS;
}

EFI_STATUS HiiStringService::OnGetLanguages(EFI_HII_HANDLE handle, char* languages, size_t* size) {
  if (handle == nullptr || !IsValidOutput(languages, size)) return EFI_INVALID_PARAMETER;
  const PackageList* list = database_.Find(handle);
  if (list == nullptr || list->string_packages.empty()) return EFI_NOT_FOUND;
  std::string all;
  for (const StringPackage& package : list->string_packages) all += (all.empty() ? "" : ";") + package.language;
  return CopyOut(ElementBytes(all + '\0'), size, languages);
}

}  // namespace vantrel::sim
