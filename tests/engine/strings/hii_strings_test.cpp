#include "engine/strings/hii_strings.h"

#include <gtest/gtest.h>

#include "engine/strings/banner_strings.h"
#include "engine/strings/language_variables.h"
#include "engine/strings/render_string.h"
#include "engine/strings/text_measurer.h"
#include "platform/format.h"
#include "platform/protocol.h"
#include "tests/simulator/hii/hii.h"
#include "tests/simulator/machine.h"

namespace vantrel::engine {
namespace {

constexpr EFI_GUID kOwnGuid = MakeGuid("0b6f5a52-31c4-4d7e-8a90-6e2d1c7f3b44");
constexpr EFI_GUID kOtherGuid = MakeGuid("c2e94d17-5b08-4a63-b1f2-97a0d3e85c26");

constexpr EFI_STRING_ID kName = 1;
constexpr EFI_STRING_ID kUntranslated = 2;
constexpr EFI_STRING_ID kTitle = 3;
constexpr EFI_STRING_ID kVersion = 4;

class HiiStringsTest : public testing::Test {
 protected:
  void SetUp() override {
    Store(kPlatformLangCodes, "en-US;fr-FR;de-DE");
    Store(kPlatformLang, "fr-FR");
    ASSERT_EQ(image_.Install(nullptr, EFI_HII_PACKAGE_LIST_PROTOCOL::kGuid, packages_.data()), EFI_SUCCESS);
    ASSERT_EQ(strings_.RegisterOwnPackageList(image_.handle()), EFI_SUCCESS);
    own_ = strings_.own_handle();
  }

  // Without a terminator, as an operating system may leave it.
  void Store(const Variable& variable, std::string_view text) {
    machine_.variables().Set(variable, ElementBytes(text));
  }

  Text In(std::string_view language, EFI_STRING_ID id, EFI_HII_HANDLE list = nullptr) {
    return strings_.GetHiiString(list ? list : own_, id, language).value_or(u"missing");
  }

  std::string OfferedLanguages() {
    strings_.InitPlatformLanguages();
    std::string codes;
    for (const PlatformLanguage& language : strings_.platform_languages()) codes += language.code + " ";
    return codes;
  }

  sim::Machine machine_;
  sim::Hii& hii_ = machine_.Get<sim::Hii>();
  ByteVector packages_ = sim::MakePackageList(
      kOwnGuid,
      {
          sim::StringPackage{"en-US", {u"English", u"Fan", u"Setup %04x", u"Version %x.%02x.%04x (%04x)"}}.Serialize(),
          sim::StringPackage{"fr-FR", {u"Français", std::nullopt, u"Réglages %04x", std::nullopt}}.Serialize(),
          sim::StringPackage{"de-DE", {u"Deutsch", std::nullopt, std::nullopt, u"Stand %x.%02x.%04x"}}.Serialize(),
      });
  InstalledProtocol image_;
  HiiProtocols protocols_;
  HiiStrings strings_{protocols_};
  TextMeasurer measurer_{protocols_, strings_};
  EFI_HII_HANDLE own_ = nullptr;
};

TEST_F(HiiStringsTest, ReadsInTheCurrentLanguageAndFallsBack) {
  EXPECT_EQ(strings_.OwnString(kName), u"Français");
  EXPECT_EQ(strings_.OwnString(kUntranslated), u"Fan");
  EXPECT_EQ(In("de", kName, reinterpret_cast<EFI_HII_HANDLE>(UINTPTR_MAX)), u"Deutsch");
  EXPECT_EQ(In("ja-JP", kName), u"Français");
  EXPECT_EQ(In("en-US", 99), u"missing");

  const Text long_text(5000, u'x');
  EFI_HII_HANDLE other = hii_.database().Publish(kOtherGuid, {sim::StringPackage{"ko-KR", {long_text}}.Serialize()});
  EXPECT_EQ(strings_.GetHiiString(other, kName), long_text);
}

TEST_F(HiiStringsTest, SeesTheLanguagesThatAnotherDriverGivesAListOrTakesAway) {
  const sim::Package english = sim::StringPackage{"en-US", {u"English"}}.Serialize();
  const sim::Package german = sim::StringPackage{"de-DE", {u"Deutsch"}}.Serialize();
  EFI_HII_HANDLE other = hii_.database().Publish(kOtherGuid, {english});
  EXPECT_EQ(In("de-DE", kName, other), u"English");
  ASSERT_EQ(hii_.database().Update(other, {english, german}), EFI_SUCCESS);
  EXPECT_EQ(In("de-DE", kName, other), u"Deutsch");
  EXPECT_EQ(strings_.GetPackageLanguages(other), "en-US;de-DE");
  ASSERT_EQ(hii_.database().Update(other, {english}), EFI_SUCCESS);
  EXPECT_EQ(In("de-DE", kName, other), u"English");

  EXPECT_EQ(strings_.OwnString(kName), u"Français");
  strings_.SetCurrentLanguage("de-DE");
  EXPECT_EQ(strings_.OwnString(kName), u"Deutsch");
}

TEST_F(HiiStringsTest, OnlyTheBestLanguageLookupFollowsTheVariable) {
  EXPECT_EQ(strings_.CurrentLanguage(), "fr-FR");
  Store(kPlatformLang, "de-DE");
  EXPECT_EQ(strings_.GetStringBestLanguage(own_, kName).value_or(u""), u"Deutsch");
  EXPECT_EQ(strings_.OwnString(kName), u"Français");
  strings_.SetCurrentLanguage("en-US");
  EXPECT_EQ(strings_.OwnString(kName), u"English");
}

TEST_F(HiiStringsTest, OwnListLivesAsLongAsItsOwner) {
  EXPECT_EQ(hii_.database().Remove(own_), EFI_SUCCESS);
  {
    HiiStrings second(protocols_);
    EXPECT_NE(second.RegisterOwnPackageList(hii_.handle()), EFI_SUCCESS);
    EXPECT_EQ(second.OwnString(kName), u"");
    EXPECT_EQ(second.RegisterOwnPackageList(image_.handle()), EFI_SUCCESS);
    EXPECT_EQ(hii_.database().lists().size(), 1U);
  }
  EXPECT_TRUE(hii_.database().lists().empty());
}

TEST_F(HiiStringsTest, EverythingFailsQuietlyWhileAServiceIsMissing) {
  EXPECT_EQ(BootServices().UninstallProtocolInterface(hii_.handle(), &EFI_HII_STRING_PROTOCOL::kGuid, &hii_.strings()),
            EFI_SUCCESS);
  EXPECT_EQ(In("en-US", kName), u"missing");
  EXPECT_EQ(strings_.AddStringAllLanguages(own_, u"x"), kInvalidStringId);
  EXPECT_EQ(strings_.SetHiiString(own_, kName, "en-US", u"x"), kInvalidStringId);
  EXPECT_EQ(measurer_.GetStringWidth(u"x"), 0U);
}

TEST_F(HiiStringsTest, OffersTheListedLanguagesUnderTheirOwnNames) {
  EXPECT_EQ(OfferedLanguages(), "en-US fr-FR de-DE ");
  const PlatformLanguage french = strings_.platform_languages()[1];
  EXPECT_EQ(french.name, u"Français");
  for (const char* language : {"en-US", "fr-FR", "de-DE"}) EXPECT_EQ(In(language, french.name_id), u"Français");

  Store(kPlatformLangCodes, ";de-DE;;en-US;");
  EXPECT_EQ(OfferedLanguages(), "de-DE en-US ");
  Store(kPlatformLangCodes, "");
  EXPECT_EQ(OfferedLanguages(), "fr-FR ");
  Store(kPlatformLang, "");
  EXPECT_EQ(OfferedLanguages(), "en-US ");
}

TEST_F(HiiStringsTest, TheLanguagesBuiltAgainKeepTheirNamesUnlessTheListIsNew) {
  strings_.InitPlatformLanguages();
  const size_t used = hii_.strings().new_string_count();
  const EFI_STRING_ID german = strings_.platform_languages()[2].name_id;
  strings_.InitPlatformLanguages();
  EXPECT_EQ(hii_.strings().new_string_count(), used);
  EXPECT_EQ(strings_.platform_languages()[2].name_id, german);

  ASSERT_EQ(strings_.RegisterOwnPackageList(image_.handle()), EFI_SUCCESS);
  strings_.InitPlatformLanguages();
  EXPECT_EQ(hii_.strings().new_string_count(), used + 3);
  const EFI_STRING_ID name = strings_.platform_languages()[2].name_id;
  EXPECT_EQ(strings_.GetHiiString(strings_.own_handle(), name, "fr-FR"), u"Deutsch");
}

TEST_F(HiiStringsTest, WritesOnlyInTheLanguageAskedFor) {
  EXPECT_EQ(strings_.SetHiiString(own_, kUntranslated, "fr", u"Ventilateur"), kUntranslated);
  EXPECT_EQ(strings_.SetHiiString(own_, kUntranslated, "es-ES", u"Ventilador"), kInvalidStringId);
  EXPECT_EQ(strings_.SetHiiString(own_, 99, "en-US", u"Pump"), kInvalidStringId);
  EXPECT_EQ(In("fr-FR", kUntranslated), u"Ventilateur");
  EXPECT_EQ(In("en-US", kUntranslated), u"Fan");
}

TEST_F(HiiStringsTest, WritesAllLanguagesOfAListThatLacksSomeOnOffer) {
  strings_.InitPlatformLanguages();
  EFI_HII_HANDLE other = hii_.database().Publish(kOtherGuid, {sim::StringPackage{"en-US", {u"English"}}.Serialize(),
                                                              sim::StringPackage{"de-DE", {u"Deutsch"}}.Serialize()});
  const size_t used = hii_.strings().new_string_count();

  EXPECT_EQ(In("de-DE", strings_.AddStringAllLanguages(other, u"Disk"), other), u"Disk");
  const EFI_STRING_ID id = strings_.UpdateStringAllLanguages(other, kNewStringId, u"first");
  EXPECT_EQ(strings_.UpdateStringAllLanguages(other, id, u"second"), id);
  EXPECT_EQ(In("en-US", id, other), u"second");
  EXPECT_EQ(In("de-DE", id, other), u"second");
  EXPECT_EQ(hii_.strings().new_string_count(), used + 2);
}

TEST_F(HiiStringsTest, ANewStringMovesToAnIdThatEveryLanguageAccepts) {
  hii_.strings().SetString = [](EFI_HII_STRING_PROTOCOL* self, EFI_HII_HANDLE list, EFI_STRING_ID id,
                                const char* language, const char16_t* text, const EFI_FONT_INFO* font) EFIAPI {
    if (id == kVersion + 1) return EFI_NOT_FOUND;
    sim::HiiStringService real(*static_cast<sim::HiiDatabase*>(LocateProtocol<EFI_HII_DATABASE_PROTOCOL>()));
    return real.SetString(&real, list, id, language, text, font);
  };
  const EFI_STRING_ID id = strings_.AddStringAllLanguages(own_, u"Disk");
  EXPECT_EQ(id, kVersion + 2);
  for (const char* language : {"en-US", "fr-FR", "de-DE"}) EXPECT_EQ(In(language, id), u"Disk");
}

TEST_F(HiiStringsTest, PrintfWritesEveryLanguageOfTheListInPlace) {
  const size_t used = hii_.strings().new_string_count();
  EXPECT_EQ(strings_.SetHiiStringPrintf(own_, kUntranslated, u"%s%d RPM", u"\x1B[;42;m", 480), EFI_SUCCESS);
  for (const char* language : {"en-US", "fr-FR", "de-DE"}) EXPECT_EQ(In(language, kUntranslated), u"\x1B[;42;m480 RPM");

  EXPECT_EQ(strings_.SetHiiStringPrintf(own_, kUntranslated, u"%s", Text(5000, u'x')), EFI_SUCCESS);
  EXPECT_EQ(In("de-DE", kUntranslated), Text(1023, u'x'));
  EXPECT_EQ(hii_.strings().new_string_count(), used);
}

TEST_F(HiiStringsTest, PrintfReportsTheFirstFailureAndStopsThere) {
  EXPECT_EQ(strings_.SetHiiStringPrintf(own_, 99, u"x"), EFI_NOT_FOUND);
  EXPECT_EQ(strings_.SetHiiStringPrintf(reinterpret_cast<EFI_HII_HANDLE>(16), kName, u"x"), EFI_NOT_FOUND);

  hii_.strings().SetString = [](EFI_HII_STRING_PROTOCOL* self, EFI_HII_HANDLE list, EFI_STRING_ID id,
                                const char* language, const char16_t* text, const EFI_FONT_INFO* font) EFIAPI {
    if (std::string_view(language) == "fr-FR") return EFI_WRITE_PROTECTED;
    sim::HiiStringService real(*static_cast<sim::HiiDatabase*>(LocateProtocol<EFI_HII_DATABASE_PROTOCOL>()));
    return real.SetString(&real, list, id, language, text, font);
  };
  EXPECT_EQ(strings_.SetHiiStringPrintf(own_, kVersion, u"new"), EFI_WRITE_PROTECTED);
  EXPECT_EQ(In("en-US", kVersion), u"new");
  EXPECT_EQ(In("de-DE", kVersion), u"Stand %x.%02x.%04x");

  EXPECT_EQ(BootServices().UninstallProtocolInterface(hii_.handle(), &EFI_HII_STRING_PROTOCOL::kGuid, &hii_.strings()),
            EFI_SUCCESS);
  EXPECT_EQ(strings_.SetHiiStringPrintf(own_, kTitle, u"x"), EFI_NOT_FOUND);
}

TEST_F(HiiStringsTest, BannerTakesTheFirmwareVersionOnce) {
  strings_.InitPlatformLanguages();
  FillBannerVersionStrings(strings_,
                           [](const Text& pattern) -> Result<Text> { return Format(pattern, 3, 1, 0x42, 0x2026); });
  FillBannerVersionStrings(strings_, {});
  EXPECT_EQ(In("fr-FR", kVersion), u"Version 3.01.0042 (2026)");
  EXPECT_EQ(In("de-DE", kVersion), u"Stand 3.01.0042");
  EXPECT_EQ(In("fr-FR", kTitle), u"Réglages 2019");
}

TEST_F(HiiStringsTest, BannerFallsBackOnTheBuiltInVersion) {
  strings_.InitPlatformLanguages();
  FillBannerVersionStrings(strings_, [](const Text&) -> Result<Text> { return EFI_NOT_FOUND; });
  EXPECT_EQ(In("en-US", kVersion), u"Version 2.17.1246 (2019)");
}

TEST_F(HiiStringsTest, MeasuresNarrowWideAndMissingGlyphs) {
  hii_.font().FailGlyph(u'定', EFI_WARN_UNKNOWN_GLYPH);
  hii_.font().FailGlyph(u'!', EFI_DEVICE_ERROR);
  EXPECT_EQ(measurer_.GetStringWidth(u"abc"), 57U);
  EXPECT_EQ(measurer_.GetStringWidth(u"設"), 38U);
  EXPECT_EQ(measurer_.Columns(u"設定"), 3U);
  EXPECT_EQ(measurer_.Columns(u"ab!cd"), 2U);

  const EFI_STRING_ID lines = strings_.AddStringAllLanguages(own_, u"ab\r\n\r\n設設設\r\nabcde");
  EXPECT_EQ(measurer_.GetMultilineStringColumns(own_, lines), 6U);
  EXPECT_EQ(measurer_.GetStringColumns(own_, kName), 8U);
  EXPECT_EQ(measurer_.GetStringColumns(own_, kInvalidStringId), 0U);
}

TEST_F(HiiStringsTest, RendersTheFirstLineAndKeepsNoneOfTheFontsBuffers) {
  constexpr EFI_GRAPHICS_OUTPUT_BLT_PIXEL kInk{1, 2, 3, 0};
  constexpr EFI_GRAPHICS_OUTPUT_BLT_PIXEL kPaper{9, 8, 7, 0};
  const size_t blocks = sim::Heap::Get().service_blocks();
  const auto line = RenderHiiString(protocols_, u"a設\r\nlonger line", kInk, kPaper);
  ASSERT_TRUE(line);
  ASSERT_EQ(line->width, 24U);
  ASSERT_EQ(line->height, 19U);
  EXPECT_EQ(line->pixels()[0], kPaper);
  EXPECT_EQ(line->pixels()[line->width + 22], kInk);
  EXPECT_EQ(sim::Heap::Get().service_blocks(), blocks);
}

}  // namespace
}  // namespace vantrel::engine
