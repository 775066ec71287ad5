#include "engine/questions/date_time.h"
#include "engine/questions/page_values.h"
#include "engine/strings/language_variables.h"
#include "tests/engine/questions/question_test.h"

namespace vantrel::engine {
namespace {

using testing::ElementsAre;
namespace form = sample::form;
namespace question = sample::question;

class QuestionValuesTest : public QuestionTest {
 protected:
  size_t OffsetOf(uint16_t id) { return StoredValueRange(Question(id)).offset; }
  uint8_t Stored(uint16_t id) { return machine_.variables().Get(kSetup)->at(OffsetOf(id)); }
  void Store(uint16_t id, uint8_t value) {
    ByteVector setup = *machine_.variables().Get(kSetup);
    setup.at(OffsetOf(id)) = value;
    machine_.variables().Set(kSetup, setup);
  }
};

TEST_F(QuestionValuesTest, FieldsOutOfRangeKeepTheirValueOrFallBack) {
  SetBytes(question::kDue, BytesOf(EFI_HII_DATE{2020, 14, 9}));
  EXPECT_EQ(SetDateTimeValue(engine_, Question(question::kDue), {.Year = 2031, .Month = 13, .Day = 40}), EFI_SUCCESS);
  const EFI_TIME due = *GetDateTimeValue(engine_, Question(question::kDue));
  EXPECT_EQ(std::tuple(due.Year, due.Month, due.Day), std::tuple(2031, 1, 9));

  SetBytes(question::kStart, ByteVector{8, 70, 30});
  EXPECT_EQ(SetDateTimeValue(engine_, Question(question::kStart), {.Hour = 24, .Minute = 60, .Second = 59}),
            EFI_SUCCESS);
  EXPECT_THAT(GetBytes(question::kStart), ElementsAre(8, 0, 59));
}

TEST_F(QuestionValuesTest, TheClockAndItsAlarmAreSetAtOnce) {
  EFI_TIME time = *GetDateTimeValue(engine_, Question(question::kToday));
  time.Year = 2030;
  EXPECT_EQ(SetDateTimeValue(engine_, Question(question::kToday), time), EFI_SUCCESS);
  time.Hour = 6;
  EXPECT_EQ(SetDateTimeValue(engine_, Question(question::kWake), time), EFI_SUCCESS);

  const EFI_TIME now = *GetDateTimeValue(engine_, Question(question::kToday));
  EXPECT_EQ(std::pair(now.Year, now.Hour), (std::pair<uint16_t, uint8_t>(2030, 10)));
  EXPECT_EQ(GetDateTimeValue(engine_, Question(question::kWake))->Hour, 6);
  EXPECT_FALSE(engine_.state.settings_changed);
}

TEST_F(QuestionValuesTest, ARefreshTakesTheStoresValueOrElseAsksTheDriver) {
  answer_ = [](const Call& call) {
    call.value->u16 = 90;
    return EFI_SUCCESS;
  };
  Store(question::kDuty, 40);
  EXPECT_EQ(ReadControlValue(engine_, Question(question::kDuty)), EFI_SUCCESS);
  EXPECT_EQ(Get(question::kDuty), 40U);
  EXPECT_FALSE(engine_.state.settings_changed);

  EXPECT_EQ(ReadControlValue(engine_, Question(question::kDuty)), EFI_SUCCESS);
  EXPECT_THAT(actions_, ElementsAre(BrowserAction::kRetrieve));
  EXPECT_EQ(Get(question::kDuty), 90U);

  machine_.variables().Set(kSetup, ByteVector(OffsetOf(question::kDuty) + 1));
  EXPECT_EQ(ReadControlValue(engine_, Question(question::kDuty)), EFI_SUCCESS);
  EXPECT_EQ(Get(question::kDuty), 90U);
}

// The two pages lead to each other.
TEST_F(QuestionValuesTest, SubmittingAPageSavesWhatItLeadsToAndNothingElse) {
  for (const uint16_t id : {question::kDuty, question::kStart, question::kSeven}) Set(id, 7);
  machine_.variables().ClearLog();
  EXPECT_EQ(SubmitPageValues(engine_, Form(form::kCalled).index), EFI_SUCCESS);
  EXPECT_THAT(machine_.variables().WrittenNames(), ElementsAre(u"Setup"));
  EXPECT_EQ(std::tuple(Stored(question::kDuty), Stored(question::kStart), Stored(question::kSeven)),
            std::tuple(7, 7, 0));
  EXPECT_EQ(Get(question::kSeven), 7U);

  Set(question::kDuty, 8);
  machine_.variables().Protect(kSetup);
  EXPECT_EQ(SubmitPageValues(engine_, Form(form::kCalled).index), EFI_WRITE_PROTECTED);
}

TEST_F(QuestionValuesTest, DiscardingAPageKeepsTheEditsOfOthers) {
  Store(question::kDuty, 3);
  for (const uint16_t id : {question::kDuty, question::kStart, question::kSeven}) Set(id, 7);
  EXPECT_EQ(DiscardPageValues(engine_, Form(form::kDates).index), EFI_SUCCESS);
  EXPECT_EQ(std::tuple(Get(question::kDuty), Get(question::kStart), Get(question::kSeven)), std::tuple(3, 0, 7));
}

TEST_F(QuestionValuesTest, AStoreThatIsShortOrMissingGrowsToHoldThePage) {
  Set(question::kStart, 7);
  for (const ByteVector& stored : {ByteVector(1), ByteVector()}) {
    machine_.variables().Set(kSetup, stored);
    EXPECT_EQ(DiscardPageValues(engine_, Form(form::kDates).index), EFI_SUCCESS);
    EXPECT_EQ(SubmitPageValues(engine_, Form(form::kDates).index), EFI_SUCCESS);
    EXPECT_EQ(Stored(question::kStart), 7);
  }
}

TEST_F(QuestionValuesTest, TheLanguageStaysACodeInItsStore) {
  machine_.variables().Set(kPlatformLangCodes, BytesOf("en-US;fr-FR"));
  engine_.strings.InitPlatformLanguages();
  Set(question::kLanguage, 1);
  EXPECT_EQ(SubmitPageValues(engine_, Form(form::kLanguages).index), EFI_SUCCESS);
  EXPECT_EQ(DiscardPageValues(engine_, Form(form::kLanguages).index), EFI_SUCCESS);
  EXPECT_EQ(ReadControlValue(engine_, Question(question::kLanguage)), EFI_SUCCESS);
  EXPECT_EQ(machine_.variables().Get(kPlatformLang), ToVector(BytesOf("fr-FR")));
  EXPECT_EQ(Get(question::kLanguage), 1U);
}

}  // namespace
}  // namespace vantrel::engine
