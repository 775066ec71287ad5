#include <random>

#include "app/fans/fan_record_checks.h"
#include "board/fan_controller.h"
#include "boot/flow/damaged_records.h"
#include "boot/passwords/password_encoding.h"
#include "boot/passwords/password_record.h"
#include "engine/engine.h"
#include "engine/questions/password.h"
#include "platform/board_settings.h"
#include "platform/debug.h"
#include "platform/fans/fan_settings.h"
#include "platform/password_record.h"
#include "tests/support/board_test.h"

namespace vantrel::boot {
namespace {

constexpr Variable kTimeout{u"Timeout", EFI_GLOBAL_VARIABLE};

ByteVector RandomBytes(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  ByteVector bytes(size);
  for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(random());
  return bytes;
}

// A whole start, up to the setup that a machine without boot options ends in.
class DamagedRecordsTest : public BoardTest {
 protected:
  void Start() {
    machine().variables().SetAs<uint16_t>(kTimeout, 0);
    ASSERT_EQ(StartBoard(), EFI_SUCCESS);
    StartBootPhase();
    ASSERT_TRUE(machine().RunUntil([&] { return serial().find("setup: pages shown") != std::string::npos; }, 30'000))
        << machine().screen().Text();
  }
  bool Reported() { return machine().status_log().Reported(kDamagedRecordCode); }
  bool Asks() { return machine().screen().Shows("Enter Password"); }
  ByteVector Slot(TextView password) {
    return ToVector(engine::EncodePasswordCopy(driver().engine, password, PasswordRecord::kSlotSize).bytes());
  }
};

TEST_F(DamagedRecordsTest, APasswordRecordOfAWrongSizeIsReportedAndClearedAndNeverAsksForAPassword) {
  ByteVector with_admin(sizeof(ORLOKESH_SETUP));
  with_admin[PasswordRecord::kSlotSize] = 0x41;
  with_admin.push_back(0);
  const ByteVector kCases[] = {{1, 2, 3, 4, 5}, with_admin, RandomBytes(500, 21), RandomBytes(1, 5), {}};
  for (const ByteVector& record : kCases) {
    machine().PowerCycle();
    if (record.empty()) {
      EXPECT_EQ(kPasswordRecord.Delete(), EFI_SUCCESS);
    } else {
      machine().variables().Set(kPasswordRecord, record);
    }
    Start();
    EXPECT_FALSE(Asks()) << record.size();
    // A board that never had a record gets one quietly.
    EXPECT_EQ(Reported(), !record.empty()) << record.size();
    const auto stored = machine().variables().Get(kPasswordRecord);
    ASSERT_TRUE(stored) << record.size();
    ASSERT_EQ(stored->size(), sizeof(ORLOKESH_SETUP));
    EXPECT_TRUE(IsEmptySlot(Bytes(*stored).first(2 * PasswordRecord::kSlotSize))) << record.size();
    EXPECT_EQ(stored->back(), 2) << "the forms' default of the logo: at native resolution";

    machine().PowerCycle();
    Start();
    EXPECT_FALSE(Reported()) << "reported once, for " << record.size();
  }
}

TEST_F(DamagedRecordsTest, TheDamageIsToldOnThePostScreenInTheUsersLanguage) {
  const struct {
    const char* language;
    bool passwords;
    std::string_view line;
  } kCases[] = {
      {"en-US", true, "Password data is damaged; passwords are cleared."},
      {"en-US", false, "Settings data is damaged; defaults replace what was lost."},
      {"de-DE", true, "Die Kennwortdaten sind beschädigt; die Kennwörter wurden gelöscht."},
  };
  for (const auto& one : kCases) {
    machine().PowerCycle();
    if (one.passwords) machine().variables().Set(kPasswordRecord, RandomBytes(82, 3));
    if (!one.passwords) machine().variables().Set(settings::kSetup, RandomBytes(8, 3));
    machine().variables().Set({u"PlatformLang", EFI_GLOBAL_VARIABLE}, ElementBytes(std::string_view(one.language, 6)));
    machine().variables().SetAs<uint16_t>(kTimeout, 0xFFFF);
    ASSERT_EQ(StartBoard(), EFI_SUCCESS);
    StartBootPhase();
    EXPECT_TRUE(machine().RunUntil([&] { return machine().screen().Shows(one.line); }, 10'000))
        << machine().screen().Text();
  }
}

TEST_F(DamagedRecordsTest, ARecordOneByteShortKeepsItsPasswordsAndAWholeOneIsLeftAlone) {
  ASSERT_EQ(StartBoard(), EFI_SUCCESS);
  // Only an administrator password, which setup asks for.
  ByteVector whole(PasswordRecord::kSlotSize);
  const ByteVector admin = Slot(u"boss");
  whole.insert(whole.end(), admin.begin(), admin.end());
  whole.push_back(2);
  const ByteVector short_one(whole.begin(), whole.end() - 1);

  for (const ByteVector& record : {short_one, whole}) {
    machine().PowerCycle();
    machine().variables().Set(kPasswordRecord, record);
    machine().variables().SetAs<uint16_t>(kTimeout, 0);
    ASSERT_EQ(StartBoard(), EFI_SUCCESS);
    StartBootPhase();
    ASSERT_TRUE(machine().RunUntil([&] { return Asks(); }, 30'000)) << machine().screen().Text();
    EXPECT_FALSE(Reported());
    machine().Type(u"boss\r");
    ASSERT_TRUE(machine().RunUntil([&] { return serial().find("setup: pages shown") != std::string::npos; }, 30'000));
    ByteVector expected = record;
    expected.resize(sizeof(ORLOKESH_SETUP));
    EXPECT_EQ(machine().variables().Get(kPasswordRecord), expected) << record.size();
  }
}

TEST_F(DamagedRecordsTest, SetupOfAWrongSizeIsRebuiltAtItsOwnSizeWithDefaultsForWhatItLacks) {
  Start();
  const ByteVector defaults = machine().variables().Get(settings::kSetup).value();
  ASSERT_EQ(defaults.size(), settings::kSetupSize);
  const ByteVector own = RandomBytes(8000, 9);

  for (const size_t size : {size_t{8}, settings::kSetupSize - 1, settings::kSetupSize + 1, size_t{8000}}) {
    machine().PowerCycle();
    machine().variables().Set(settings::kSetup, Bytes(own).first(size));
    Start();
    EXPECT_TRUE(Reported()) << size;
    ByteVector expected = defaults;
    std::copy_n(own.begin(), std::min(size, expected.size()), expected.begin());
    EXPECT_EQ(machine().variables().Get(settings::kSetup), expected) << size;

    machine().PowerCycle();
    Start();
    EXPECT_FALSE(Reported()) << "reported once, for " << size;
    EXPECT_EQ(machine().variables().Get(settings::kSetup), expected) << size;
  }
}

TEST_F(DamagedRecordsTest, DamagedFanRecordsAreToldOnThePostScreenAndTheSettingsStoredRepaired) {
  Start();
  const auto duties = [&] {
    std::vector<int> all;
    for (size_t fan = 0; fan < kFanCount; ++fan) {
      for (const int celsius : {25, 45, 65}) all.push_back(board().Find<board::FanController>()->Duty(fan, celsius));
    }
    return all;
  };
  const std::vector<int> sound_duties = duties();
  const ByteVector settings = machine().variables().Get(kVentora).value();
  const ByteVector curves = machine().variables().Get(kVentoraConfig).value();
  ASSERT_EQ(settings.size(), kFanCount * sizeof(FAN_SETTINGS));
  // The first fan's record stays sound; the others, and all that follows, are noise.
  ByteVector noise = RandomBytes(9000, 4);
  std::copy_n(settings.begin(), sizeof(FAN_SETTINGS), noise.begin());
  const ByteVector damaged_curves = RandomBytes(curves.size(), 5);

  const auto start_and_see_the_line = [&] {
    machine().variables().SetAs<uint16_t>(kTimeout, 0xFFFF);
    ASSERT_EQ(StartBoard(), EFI_SUCCESS);
    StartBootPhase();
    EXPECT_TRUE(machine().RunUntil(
        [&] { return machine().screen().Shows("Settings data is damaged; defaults replace what was lost."); }, 30'000))
        << machine().screen().Text();
    EXPECT_TRUE(Reported());
  };
  machine().PowerCycle();
  machine().variables().Set(kVentora, noise);
  start_and_see_the_line();
  EXPECT_EQ(machine().variables().Get(kVentora), settings) << "the sound record is kept, the others are defaults";
  EXPECT_EQ(duties(), sound_duties) << "the fans no longer follow the damage that the board programmed";
  machine().PowerCycle();
  Start();
  EXPECT_FALSE(Reported()) << "reported once";

  // Setup never writes the factory's curves, so their damage stays stored, and is told of again.
  machine().PowerCycle();
  machine().variables().Set(kVentoraConfig, damaged_curves);
  start_and_see_the_line();
  EXPECT_EQ(machine().variables().Get(kVentoraConfig), damaged_curves);
  EXPECT_EQ(duties(), sound_duties);
  EXPECT_EQ(machine().variables().Get(kVentora), settings);
}

TEST_F(DamagedRecordsTest, TheEnginesOwnRecordsKeepSizesOfTheirOwn) {
  // Their declared sizes are only what their first fields need.
  const Variable kUserDefaults{u"UserDefaults", MakeGuid("5B1F7C0E-2A94-4D63-8E57-91C3A6D40B72")};
  const ByteVector saved = RandomBytes(300, 7);
  machine().variables().Set(kUserDefaults, saved);
  Start();
  EXPECT_FALSE(Reported());
  EXPECT_EQ(machine().variables().Get(kUserDefaults), saved);
}

}  // namespace
}  // namespace vantrel::boot
