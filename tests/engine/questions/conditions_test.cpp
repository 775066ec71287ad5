#include "engine/conditions/conditions.h"

#include "engine/expression/evaluator.h"
#include "engine/expression/question_values.h"
#include "engine/forms/package_lists.h"
#include "engine/questions/options.h"
#include "platform/protocols/post_services.h"
#include "platform/uefi/device_path.h"
#include "tests/engine/questions/question_test.h"
#include "tests/support/answering_dialogs.h"

namespace vantrel::engine {
namespace {

using enum Condition;
namespace form = sample::form;
namespace question = sample::question;

class ConditionsTest : public QuestionTest {
 protected:
  void SetUp() override {
    QuestionTest::SetUp();
    Set(question::kSeven, 7);
    Set(question::kBig, 0x8000000000000005);
    Set(question::kChecked, 1);
    SetText(question::kFirst, u"Fan Alpha");
    SetText(question::kSecond, u"Fan Beta");
  }

  Condition Of(uint16_t id) { return engine_.conditions.EvaluateControlCondition(Question(id)); }

  std::vector<Condition> OfChecks() {
    std::vector<Condition> states;
    for (const auto& control : Form(form::kChecks).controls) {
      if (control->opcode().empty()) states.push_back(engine_.conditions.EvaluateControlCondition(*control));
    }
    return states;
  }

  std::vector<uint64_t> OptionValues(uint16_t id) {
    std::vector<uint64_t> values;
    for (const Option& option : GetControlOptions(engine_, Question(id)).options) values.push_back(option.value);
    return values;
  }

  // A SUPPRESS_IF with these bytes behind it, as a package of its own.
  Result<IfrValue> EvaluateBytes(const ByteVector& expression) {
    ByteVector package{0, 0, 0, 0, 0x0A, 0x82};
    package.insert(package.end(), expression.begin(), expression.end());
    Control control;
    control.ifr = std::make_shared<Buffer>(*Buffer::CopyOf(package));
    return EvaluateIfrExpression(engine_, control, 4);
  }
};

TEST_F(ConditionsTest, OperatorsGiveTheirResultsAndUseUpNoStrings) {
  const size_t strings = hii_.strings().new_string_count();
  ASSERT_GT(Form(form::kHolds).controls.size(), 20U);
  for (const auto& row : Form(form::kHolds).controls) {
    const Condition expected = row->type == ControlType::kRule ? kNone : kSuppressed;
    EXPECT_EQ(engine_.conditions.EvaluateControlCondition(*row), expected) << Narrow(String(row->prompt));
  }
  EXPECT_EQ(hii_.strings().new_string_count(), strings);
}

TEST_F(ConditionsTest, WhatCannotBeEvaluatedIsFalse) {
  ASSERT_GT(Form(form::kFails).controls.size(), 10U);
  for (const auto& row : Form(form::kFails).controls) {
    EXPECT_EQ(engine_.conditions.EvaluateControlCondition(*row), kNone) << Narrow(String(row->prompt));
  }
}

TEST_F(ConditionsTest, ExpressionsWithoutAScopeEndAtTheNextStatementAndMustBalance) {
  EXPECT_TRUE(EvaluateBytes({0x46, 2, 0x57, 2, 0x15, 2, 0x29, 2, 0x47, 2})->IsTrue());  // TRUE DUP AND END FALSE
  EXPECT_EQ(EvaluateBytes({0x46, 2, 0x15, 2}).status(), EFI_ACCESS_DENIED);             // TRUE AND
  EXPECT_EQ(EvaluateBytes({0x46, 2, 0x46, 2}).status(), EFI_INVALID_PARAMETER);         // TRUE TRUE
  EXPECT_EQ(EvaluateBytes({0x46, 0}).status(), EFI_ACCESS_DENIED);                      // A length of zero.

  ByteVector sum;
  for (int i = 0; i < 150; ++i) sum.insert(sum.end(), {0x53, 2});  // ONE
  for (int i = 1; i < 150; ++i) sum.insert(sum.end(), {0x3A, 2});  // ADD
  EXPECT_EQ(EvaluateBytes(sum)->number, 150U);

  ByteVector doubling{0x53, 2, 0x49, 3, 0};                                          // ONE TO_STRING
  for (int i = 0; i < 60; ++i) doubling.insert(doubling.end(), {0x57, 2, 0x5E, 2});  // DUP CATENATE
  EXPECT_EQ(EvaluateBytes(doubling).status(), EFI_OUT_OF_RESOURCES);
}

TEST_F(ConditionsTest, AFormSetIsFoundByItsDriversDevicePath) {
  ByteVector path{1, 1, 6, 0, 2, 3, 0x7F, 0xFF, 4, 0};  // A PCI function, and the end.
  InstalledProtocol installed;
  ASSERT_EQ(installed.Install(driver_.handle(), EFI_DEVICE_PATH_PROTOCOL::kGuid, path.data()), EFI_SUCCESS);
  const auto page = FindTopPageOfDevice(engine_, GetPackageListDevicePathText(hii_.database(), list_));
  ASSERT_TRUE(page);
  EXPECT_EQ(LoadQuestionValue(engine_, question::kSeven, *page)->number, 7U);
  EXPECT_FALSE(FindTopPageOfDevice(engine_, u"Pci(0x9,0x9)"));
}

TEST_F(ConditionsTest, OnlyTheConditionsAroundAControlCountAndHidingWins) {
  const struct {
    bool hide, gray, hide_inner;
    Condition inner, middle, outer;
  } cases[] = {
      {false, false, false, kNone, kNone, kNone},
      {false, true, false, kGrayedOut, kGrayedOut, kNone},
      {false, true, true, kSuppressed, kGrayedOut, kNone},
      {false, false, true, kSuppressed, kNone, kNone},
      {true, true, false, kSuppressed, kSuppressed, kSuppressed},
  };
  for (const auto& row : cases) {
    Set(question::kHide, row.hide);
    Set(question::kGray, row.gray);
    Set(question::kHideInner, row.hide_inner);
    EXPECT_EQ(std::tuple(Of(question::kInner), Of(question::kMiddle), Of(question::kOuter), Of(question::kSibling)),
              std::tuple(row.inner, row.middle, row.outer, kSuppressed));
  }
}

TEST_F(ConditionsTest, AccessBitsOverrideConditions) {
  engine_.state.access_level = AccessLevel::kFull;
  EXPECT_EQ(std::pair(Of(question::kReadOnly), Of(question::kHidden)), std::pair(kNone, kNone));
  engine_.state.access_level = AccessLevel::kUser;
  EXPECT_EQ(std::pair(Of(question::kReadOnly), Of(question::kHidden)), std::pair(kGrayedOut, kSuppressed));
}

TEST_F(ConditionsTest, ChecksJudgeTheQuestionThatTheyBelongTo) {
  EXPECT_THAT(OfChecks(), testing::ElementsAre(kNone, kNone, kNone));
  Set(question::kLimit, 51);
  SetText(question::kCode, u"ab");
  EXPECT_THAT(OfChecks(), testing::ElementsAre(kInconsistent, kNoSubmit, kInconsistent));
  EXPECT_EQ(Of(question::kLimit), kNone);
}

TEST_F(ConditionsTest, ARefusalToSubmitShowsItsMessage) {
  AnsweringDialogs dialogs;
  engine_.dialogs = &dialogs;

  Set(question::kLimit, 49);
  EXPECT_FALSE(engine_.conditions.CheckNoSubmit());
  EXPECT_TRUE(dialogs.shown.empty());
  Set(question::kLimit, 52);
  EXPECT_TRUE(engine_.conditions.CheckNoSubmit());
  ASSERT_EQ(dialogs.shown.size(), 1U);
  EXPECT_EQ(dialogs.shown[0].message, u"Limit: Too high");
  EXPECT_EQ(dialogs.shown[0].type, kBoxOk);
}

TEST_F(ConditionsTest, FormMapsReadAndWriteThroughTheirExpressions) {
  Set(question::kShown, 5);
  Of(question::kShown);
  EXPECT_EQ(Get(question::kShown), 5U);

  Set(question::kWritten, 20);
  Of(question::kWritten);
  Of(question::kShown);
  EXPECT_EQ(Get(question::kShown), 20U);
}

TEST_F(ConditionsTest, OptionsFollowTheirConditions) {
  using testing::ElementsAre;
  EXPECT_THAT(OptionValues(question::kSpeed), ElementsAre(100, 200, 300, 400));
  Set(question::kHideInner, 1);
  EXPECT_THAT(OptionValues(question::kSpeed), ElementsAre(100, 200, 400));
  Set(question::kHide, 1);
  EXPECT_THAT(OptionValues(question::kSpeed), ElementsAre(100, 400));
  EXPECT_THAT(OptionValues(question::kHide), ElementsAre(0, 1));
  EXPECT_EQ(GetControlOptions(engine_, Question(question::kOrder)).callback_question, question::kOrder);
}

// Each row's own condition counts how often it is evaluated.
TEST_F(ConditionsTest, EvaluatingAPageRunsEachRowsConditionOnce) {
  for (const auto& row : Form(form::kLong).controls) engine_.conditions.EvaluateControlCondition(*row);
  EXPECT_EQ(Get(question::kEvaluations), 200U);
}

}  // namespace
}  // namespace vantrel::engine
