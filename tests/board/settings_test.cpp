// Editing, saving and loading defaults, with the real driver on the board's own forms.
#include <map>

#include "board/card_forms_ids.h"
#include "board/main_forms_ids.h"
#include "engine/defaults/setup_actions.h"
#include "engine/forms/special_controls.h"
#include "engine/questions/options.h"
#include "platform/board_settings.h"
#include "platform/event.h"
#include "platform/protocols/post_services.h"
#include "platform/result.h"
#include "platform/scoped.h"
#include "tests/support/answering_dialogs.h"
#include "tests/support/forms_test.h"

namespace vantrel::board {
namespace {

namespace question = main_forms::question;
namespace setup = main_forms::store::setup;
using engine::Condition;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr Variable kTimeout{u"Timeout", EFI_GLOBAL_VARIABLE};
constexpr Variable kLanguage{u"PlatformLang", EFI_GLOBAL_VARIABLE};
constexpr Variable kPasswords{main_forms::store::passwords::kName, main_forms::store::passwords::kGuid};

class SettingsTest : public FormsTest {
 protected:
  EFI_STATUS Save() {
    return machine().Call([&] { return engine::SaveAllSetupValues(engine()); });
  }
  EFI_STATUS LoadDefaults(const engine::VariableCache& defaults) {
    return machine().Call([&] { return engine::LoadDefaults(engine(), defaults); });
  }
  Condition ConditionOf(const engine::Control& control) {
    return machine().Call([&] { return engine().conditions.EvaluateControlCondition(control); });
  }
  ByteVector Stored(const Variable& variable) { return machine().variables().Get(variable).value(); }

  // The non-volatile variables written since the log was cleared, but for the count of saves.
  std::vector<Text> FlashWrites() {
    const sim::HostScope host;
    std::vector<Text> names;
    for (const auto& write : machine().variables().log()) {
      const bool stored = (write.attributes & EFI_VARIABLE_NON_VOLATILE) != 0;
      if (stored && write.name != u"SetUpdateCountVar") names.push_back(write.name);
    }
    return names;
  }
};

TEST_F(SettingsTest, AnEditReachesTheStoreBetweenTheSaveEventsAndNothingElseDoes) {
  LoadForms();
  ByteVector expected = Stored(settings::kSetup);
  machine().variables().ClearLog();
  ASSERT_EQ(Edit(Question(question::kBaseClock), 0x0103), EFI_SUCCESS);
  EXPECT_THAT(machine().variables().log(), IsEmpty());

  std::vector<size_t> writes_at_event;
  Event before;
  Event after;
  const auto count_writes = [&] { writes_at_event.push_back(FlashWrites().size()); };
  EXPECT_EQ(before.WatchProtocol(engine::SETUP_SAVE_GUID, count_writes), EFI_SUCCESS);
  EXPECT_EQ(after.WatchProtocol(engine::SETUP_SAVED_GUID, count_writes), EFI_SUCCESS);
  ASSERT_EQ(Save(), EFI_SUCCESS);

  EXPECT_THAT(writes_at_event, ElementsAre(0, 1));
  EXPECT_THAT(FlashWrites(), ElementsAre(u"Setup"));
  expected[setup::kBaseClockOffset] = 0x03;
  expected[setup::kBaseClockOffset + 1] = 0x01;
  EXPECT_EQ(Stored(settings::kSetup), expected);
}

TEST_F(SettingsTest, EachKindOfStoreKeepsItsValueOverARestart) {
  namespace of_card = card_forms::question;
  const Bytes name = ElementBytes(TextView(u"Archive 12"));
  LoadForms();
  EXPECT_EQ(ValueOf(Question(of_card::kSpinUpDelay, card())), 2);
  IgnoreStatus(Edit(Question(of_card::kQueueDepth, card()), 0x0201),
               "the test looks at the values that the change leaves");
  IgnoreStatus(Edit(Question(of_card::kBootable, card()), 0), "the test looks at the values that the change leaves");
  IgnoreStatus(Edit(Question(of_card::kSpinUpDelay, card()), 17),
               "the test looks at the values that the change leaves");
  IgnoreStatus(Edit(Question(of_card::kArrayName, card()), name),
               "the test looks at the values that the change leaves");
  const ByteVector padded_name = BytesIn(Question(of_card::kArrayName, card()));
  ASSERT_EQ(Save(), EFI_SUCCESS);

  LoadForms();
  EXPECT_EQ(ValueOf(Question(of_card::kQueueDepth, card())), 0x0201);
  EXPECT_EQ(ValueOf(Question(of_card::kBootable, card())), 0);
  EXPECT_EQ(ValueOf(Question(of_card::kSpinUpDelay, card())), 17);
  EXPECT_EQ(BytesIn(Question(of_card::kArrayName, card())), padded_name);
}

TEST_F(SettingsTest, AFailingStoreIsReportedAndTheOthersAreStillWritten) {
  LoadForms();
  IgnoreStatus(Edit(Question(question::kBaseClock), 103), "the test looks at the values that the change leaves");
  IgnoreStatus(Edit(Question(question::kBootTimeout), 9), "the test looks at the values that the change leaves");
  machine().variables().Protect(settings::kSetup);

  EXPECT_EQ(Save(), EFI_WRITE_PROTECTED);
  EXPECT_THAT(Stored(kTimeout), ElementsAre(9, 0));
  EXPECT_EQ(ValueOf(Question(question::kBaseClock)), 103) << "the edit is there for another try";
}

TEST_F(SettingsTest, ARefusedSubmitShowsItsMessageAndWritesNothing) {
  LoadForms();
  AnsweringDialogs dialogs;
  const ScopedValue answering(engine().dialogs, &dialogs);
  IgnoreStatus(Edit(Question(question::kSustainedPower), 200), "the test looks at the values that the change leaves");
  machine().variables().ClearLog();

  EXPECT_EQ(Save(), EFI_ABORTED);
  ASSERT_EQ(dialogs.shown.size(), 1U);
  EXPECT_EQ(Narrow(dialogs.shown[0].message),
            "Peak Power Limit (W): The peak power limit is below the sustained power limit.");
  EXPECT_THAT(machine().variables().log(), IsEmpty());

  IgnoreStatus(Edit(Question(question::kPeakPower), 200), "the test looks at the values that the change leaves");
  EXPECT_EQ(Save(), EFI_SUCCESS);
}

TEST_F(SettingsTest, DefaultsLayerTheImageOverTheFormsAndSparePasswordsAndLanguage) {
  // This board's factory has set another base clock than the form's 100.
  BeforeDriver([](Board&) {
    constexpr Variable kImage{u"StdDefaults", MakeGuid("4599D26F-1A11-49B8-B91F-858745CFF824"), kVolatile};
    auto image = kImage.Read();
    constexpr size_t kSetupAt = 11 + sizeof("Setup");  // The first record's header and name.
    image->data()[kSetupAt + setup::kBaseClockOffset] = 125;
    EXPECT_EQ(kImage.Write(*image), EFI_SUCCESS);
  });
  LoadForms();
  const auto& queue_depth = Question(card_forms::question::kQueueDepth, card());
  IgnoreStatus(Edit(Question(question::kBaseClock), 103), "the test looks at the values that the change leaves");
  IgnoreStatus(Edit(queue_depth, 7), "the test looks at the values that the change leaves");
  IgnoreStatus(Edit(Question(question::kQuietBoot), 0), "the test looks at the values that the change leaves");
  IgnoreStatus(Edit(Question(question::kUserPassword), 0x1111), "the test looks at the values that the change leaves");
  ASSERT_EQ(Save(), EFI_SUCCESS);
  ReloadForms();
  // These two are newer than the default sets.
  IgnoreStatus(Edit(Question(question::kAdministratorPassword), 0x2222),
               "the test looks at the values that the change leaves");
  ASSERT_EQ(Edit(Question(question::kLanguage), 1), EFI_SUCCESS);

  ASSERT_EQ(LoadDefaults(engine().values.standard_defaults()), EFI_SUCCESS);
  ASSERT_EQ(Save(), EFI_SUCCESS);
  EXPECT_EQ(ValueOf(Question(question::kBaseClock)), 125);
  EXPECT_EQ(ValueOf(Question(card_forms::question::kQueueDepth, card())), 32) << "which no image holds";
  ByteVector passwords(81);
  passwords[0] = passwords[1] = 0x11;
  passwords[40] = passwords[41] = 0x22;
  passwords[80] = 2;  // the logo at native resolution
  EXPECT_EQ(Stored(kPasswords), passwords);
  EXPECT_EQ(Stored(kLanguage), ToVector(BytesOf("fr-FR")));

  EXPECT_EQ(ValueOf(Question(question::kVirtualization)), 1);
  ASSERT_EQ(LoadDefaults(engine().values.manufacturing_defaults()), EFI_SUCCESS);
  EXPECT_EQ(ValueOf(Question(question::kVirtualization)), 0);
}

TEST_F(SettingsTest, ANewBoardHoldsItsDefaultsAndEveryChoiceIsAnOption) {
  LoadForms();
  machine().variables().ClearLog();
  ASSERT_EQ(LoadDefaults(engine().values.standard_defaults()), EFI_SUCCESS);
  ASSERT_EQ(Save(), EFI_SUCCESS);
  EXPECT_THAT(FlashWrites(), IsEmpty());

  for (const auto& page : engine().tables.pages()) {
    for (const auto& control : page.controls) {
      EXPECT_LT(ConditionOf(*control), Condition::kInconsistent) << "form " << page.form_id;
      if (control->type != engine::ControlType::kOneOf || control->standard_default.empty()) continue;
      const auto choices = machine().Call([&] { return engine::GetControlOptions(engine(), *control); });
      EXPECT_EQ(std::ranges::count(choices.options, ValueOf(*control), &engine::Option::value), 1)
          << "question " << control->question_id;
    }
  }
}

TEST_F(SettingsTest, RowsFollowTheSettingsThatTheyDependOn) {
  const struct {
    EFI_QUESTION_ID changed;
    uint64_t value;
    EFI_QUESTION_ID row;
    Condition before;
    Condition after;
  } cases[] = {
      {question::kOverclockTuner, 1, question::kBaseClock, Condition::kSuppressed, Condition::kNone},
      {question::kCoreVoltageMode, 2, question::kCoreOffset, Condition::kSuppressed, Condition::kNone},
      {question::kCustomCurve, 1, question::kCore7At4700, Condition::kGrayedOut, Condition::kNone},
      {question::kDeepestSleep, 2, question::kIdleCurrent, Condition::kNone, Condition::kSuppressed},
      {question::kVirtualization, 0, question::kIommu, Condition::kNone, Condition::kGrayedOut},
  };
  LoadForms();
  for (const auto& [changed, value, row, before, after] : cases) {
    EXPECT_EQ(ConditionOf(Question(row)), before) << row;
    IgnoreStatus(Edit(Question(changed), value), "the test looks at the values that the change leaves");
    EXPECT_EQ(ConditionOf(Question(row)), after) << row;
  }
}

// Specials go by GUID, so a harmless-looking condition can turn an ordinary row into one.
TEST_F(SettingsTest, ExactlyTheTemplatesAndCommandsAreSpecial) {
  using Kind = engine::SpecialControl::Kind;
  constexpr uint16_t kList = engine::kTemplateCompareValue;
  const std::map<EFI_QUESTION_ID, std::pair<Kind, uint16_t>> expected = {
      {question::kLanguage, {Kind::kLanguage, kList}},
      {question::kBootPriority, {Kind::kBootEntries, kList}},
      {question::kBootOverride, {Kind::kBootEntries, kList}},
      {question::kDeleteBootOption, {Kind::kBootEntries, kList}},
      {question::kDeleteDriverOption, {Kind::kDriverOrder, kList}},
      {question::kDriverPriority, {Kind::kDriverOrder, kList}},
      {question::kLegacyGroup, {Kind::kLegacyGroups, kList}},
      {question::kLegacyPriority, {Kind::kLegacyGroups, kList}},
      {question::kDriveEntry, {Kind::kDrives, kList}},
      {question::kDynamicPage, {Kind::kDynamicPages, kList}},
      {question::kHealthDriver, {Kind::kHealthDrivers, kList}},
      {question::kHealthController, {Kind::kHealthControllers, kList}},
      {question::kLaunchShell, {Kind::kNone, 1}},
      {question::kSaveAndExit, {Kind::kExitActions, 1}},
      {question::kDiscardAndExit, {Kind::kExitActions, 2}},
      {question::kSave, {Kind::kExitActions, 3}},
      {question::kDiscard, {Kind::kExitActions, 4}},
      {question::kLoadDefaults, {Kind::kExitActions, 5}},
      {question::kSaveUserDefaults, {Kind::kExitActions, 6}},
      {question::kRestoreUserDefaults, {Kind::kExitActions, 7}},
      {question::kSaveAndReset, {Kind::kExitActions, 9}},
      {question::kDiscardAndReset, {Kind::kExitActions, 10}},
      {question::kQikFlash, {Kind::kExitActions, 0x27}},
  };
  LoadForms();
  std::map<EFI_QUESTION_ID, std::pair<Kind, uint16_t>> found;
  for (const auto& page : engine().tables.pages()) {
    for (const auto& control : page.controls) {
      const auto compared = engine::FindConditionQuestion(engine(), *control);
      if (!compared) continue;
      found[control->question_id] = {compared->special->kind(), engine::GetConditionCompareValue(engine(), *control)};
      EXPECT_EQ(ConditionOf(*control), Condition::kNone) << control->question_id;
    }
  }
  EXPECT_EQ(found, expected);
}

}  // namespace
}  // namespace vantrel::board
