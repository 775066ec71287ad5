#include "engine/callbacks/driver_callbacks.h"

#include "engine/questions/password.h"
#include "platform/byte_reader.h"
#include "platform/result.h"
#include "tests/engine/questions/question_test.h"
#include "tests/support/mock_setup_ui.h"

namespace vantrel::engine {
namespace {

using enum BrowserAction;
using testing::ElementsAre;
namespace question = sample::question;

class DriverCallbacksTest : public QuestionTest {
 protected:
  DriverCallbacksTest() {
    engine_.hooks.List(HOOK_ENCODE_PASSWORD, {[](std::span<char16_t> password) {
                         for (char16_t& character : password) ++character;
                       }});
  }

  // As setup does it.
  EFI_STATUS Edit(uint16_t id, Bytes value) {
    actions_.clear();
    return engine_.callbacks.ChangeQuestion(Question(id), kChanging, [&] {
      SetBytes(id, value);
      return EFI_SUCCESS;
    });
  }
  EFI_STATUS Edit(uint16_t id, uint64_t value) { return Edit(id, BytesOf(value)); }

  ByteVector Encoded(TextView password) { return ToVector(EncodePasswordCopy(engine_, password, 40).bytes()); }
};

// A driver may also look at the value only once it has it, and refuse it then: the old value comes back.
TEST_F(DriverCallbacksTest, TheAnswersToChangingAndChangedDecideTheValue) {
  const struct {
    EFI_STATUS changing;
    EFI_STATUS changed;
    EFI_STATUS result;
    uint64_t value;
    std::vector<BrowserAction> calls;
  } cases[] = {
      {EFI_SUCCESS, EFI_SUCCESS, EFI_SUCCESS, 301, {kChanging, kChanged}},
      {EFI_SUCCESS, EFI_UNSUPPORTED, EFI_SUCCESS, 301, {kChanging, kChanged}},
      {EFI_SUCCESS, EFI_NOT_FOUND, EFI_SUCCESS, 301, {kChanging, kChanged}},
      {EFI_SUCCESS, EFI_PROTOCOL_ERROR, EFI_PROTOCOL_ERROR, 10, {kChanging, kChanged}},
      {EFI_NOT_FOUND, EFI_SUCCESS, EFI_NOT_FOUND, 301, {kChanging}},
      {EFI_UNSUPPORTED, EFI_SUCCESS, EFI_UNSUPPORTED, 10, {kChanging}},
      {EFI_ACCESS_DENIED, EFI_SUCCESS, EFI_ACCESS_DENIED, 10, {kChanging}},
  };
  for (const auto& row : cases) {
    Set(question::kDuty, 10);
    answer_ = [&](const Call& call) {
      EXPECT_EQ(call.type, IfrType::kUint16);
      EXPECT_EQ(engine_.callback_state.current_handle(), list_);
      EXPECT_TRUE(engine_.callback_state.driver_call_running);
      EXPECT_EQ(Get(question::kDuty), call.action == kChanging ? 10U : 301U);
      if (call.action == kChanged) return row.changed;
      call.value->u16 = call.value->u16 + 1;
      return row.changing;
    };
    EXPECT_EQ(Edit(question::kDuty, 300), row.result);
    EXPECT_EQ(Get(question::kDuty), row.value);
    EXPECT_EQ(actions_, row.calls);
    EXPECT_EQ(engine_.callback_state.current_handle(), nullptr);
  }
}

TEST_F(DriverCallbacksTest, WithoutADriverTheOldValueStays) {
  Set(question::kDuty, 10);
  driver_.Uninstall();
  EXPECT_TRUE(EFI_ERROR(Edit(question::kDuty, 300)));
  EXPECT_EQ(Get(question::kDuty), 10U);
}

TEST_F(DriverCallbacksTest, AnOldValueNeverReachesAnotherQuestion) {
  Set(question::kDuty, 10);
  SetText(question::kLabel, u"fan");
  engine_.callbacks.SaveOldControlValue(&Question(question::kLabel));
  answer_ = [](const Call&) { return EFI_UNSUPPORTED; };
  IgnoreStatus(engine_.callbacks.CallbackAroundValueChange(Question(question::kDuty), kDefaultStandard),
               "the test looks at what the driver was told, not at its answer");
  EXPECT_EQ(Get(question::kDuty), 10U);
}

TEST_F(DriverCallbacksTest, RoundsThatChangeNothingLeaveEveryValueAlone) {
  Set(question::kDuty, 10);
  SetText(question::kLabel, u"pump");
  SetBytes(question::kSecret, Encoded(u"KEY"));
  const ByteVector setup = ToVector(engine_.values.working().Get(kSetupVariable));
  engine_.state.settings_changed = false;
  answer_ = [&](const Call& call) {
    EXPECT_EQ(call.type == IfrType::kUndefined, call.action == kFormOpen);
    return EFI_SUCCESS;
  };

  for (const BrowserAction action : {kFormOpen, kRetrieve, kFormClose}) {
    actions_.clear();
    engine_.callbacks.SendFormBrowserAction(action);
    EXPECT_EQ(actions_, std::vector(6, action));
    EXPECT_EQ(ToVector(engine_.values.working().Get(kSetupVariable)), setup);
    EXPECT_EQ(GetBytes(question::kSecret), Encoded(u"KEY"));
  }
  EXPECT_FALSE(engine_.state.settings_changed);
  EXPECT_FALSE(engine_.callback_state.callback_active);
}

TEST_F(DriverCallbacksTest, ACallbackLeavesAnOuterRoundActive) {
  engine_.callback_state.callback_active = true;
  IgnoreStatus(Edit(question::kDuty, 1), "the test looks at what the driver was told, not at its answer");
  EXPECT_TRUE(engine_.callback_state.callback_active);
}

TEST_F(DriverCallbacksTest, ATypedPasswordIsEncodedOnceAndWipedAfterTheLastCall) {
  EFI_STRING_ID id = 0;
  answer_ = [&](const Call& call) {
    id = call.value->string;
    EXPECT_EQ(String(id), u"hunter2");
    return EFI_SUCCESS;
  };
  engine_.callbacks.SetPasswordCallbackText(Question(question::kSecret), u"hunter2");
  EXPECT_EQ(Edit(question::kSecret, Encoded(u"hunter2")), EFI_SUCCESS);
  EXPECT_THAT(actions_, ElementsAre(kChanging, kChanged));
  EXPECT_EQ(GetBytes(question::kSecret), Encoded(u"hunter2"));
  EXPECT_EQ(Encoded(u"hunter2")[0], 'i');
  EXPECT_EQ(Encoded(u""), ByteVector(40));
  for (const char* language : {"en-US", "fr-FR", "ko-KR"}) {
    EXPECT_NE(engine_.strings.GetHiiString(list_, id, language), u"hunter2");
  }
}

TEST_F(DriverCallbacksTest, TextsShareOneStringUntilItsDriverTakesIt) {
  EFI_STRING_ID id = 0;
  answer_ = [&](const Call& call) {
    id = call.value->string;
    engine_.strings.SetHiiString(list_, id, "en-US", u"far too long");
    return EFI_SUCCESS;
  };
  const size_t strings = hii_.strings().new_string_count();
  for (int i = 0; i < 3; ++i)
    IgnoreStatus(Edit(question::kLabel, ElementBytes(TextView(u"a"))),
                 "the test looks at what the driver was told, not at its answer");
  EXPECT_EQ(hii_.strings().new_string_count(), strings + 1);
  EXPECT_EQ(ByteReader(GetBytes(question::kLabel)).FixedText(4), u"far ");
  EXPECT_EQ(Get(question::kOrder), 0U);

  const EFI_STRING_ID taken = id;
  engine_.strings.SetHiiString(list_, taken, "en-US", u"the driver's");
  IgnoreStatus(Edit(question::kLabel, ElementBytes(TextView(u"b"))),
               "the test looks at what the driver was told, not at its answer");
  EXPECT_EQ(String(taken), u"the driver's");
}

TEST_F(DriverCallbacksTest, ALongOrderedListArrivesWhole) {
  const std::vector<uint64_t> order{3, 1, 2};
  answer_ = [&](const Call& call) {
    EXPECT_TRUE(SameBytes(BytesAt(call.value, 24), ElementBytes(order)));
    return EFI_SUCCESS;
  };
  EXPECT_EQ(Edit(question::kOrder, ElementBytes(order)), EFI_SUCCESS);
  EXPECT_EQ(GetBytes(question::kOrder), ToVector(ElementBytes(order)));
}

TEST_F(DriverCallbacksTest, ActionsAndLinksCarryNoStoredValue) {
  std::vector<Text> texts;
  answer_ = [&](const Call& call) {
    if (call.type == IfrType::kAction) texts.push_back(String(call.value->string));
    return EFI_SUCCESS;
  };
  IgnoreStatus(engine_.callbacks.CallbackAroundValueChange(Question(question::kToDates), kChanging),
               "the test looks at what the driver was told, not at its answer");
  IgnoreStatus(engine_.callbacks.CallbackAroundValueChange(Question(question::kApply), kChanging),
               "the test looks at what the driver was told, not at its answer");
  IgnoreStatus(engine_.callbacks.CallbackOnAction(Question(question::kApply)),
               "the test looks at what the driver was told, not at its answer");
  EXPECT_THAT(actions_, ElementsAre(kChanging, kChanging, kChanged, kChanging));
  EXPECT_THAT(texts, ElementsAre(u"GUID=00", u"GUID=00", u"Apply"));

  // The routing refuses the string, which shows that it got it.
  EXPECT_TRUE(EFI_ERROR(engine_.callbacks.RouteControlConfigString(Question(question::kApply))));
  EXPECT_EQ(engine_.callbacks.RouteControlConfigString(Question(question::kToDates)), EFI_SUCCESS);
}

TEST_F(DriverCallbacksTest, ValuesThatAnActionRequestReloadedAreNotOverwritten) {
  MockSetupUi ui;
  engine_.ui = &ui;
  EXPECT_CALL(ui, NoteDriverCalled()).Times(testing::AnyNumber());
  EXPECT_CALL(ui, ProcessBrowserActionRequest(7)).WillOnce([&] {
    Set(question::kDuty, 55);
    engine_.callback_state.value_set_by_browser = true;
    return EFI_SUCCESS;
  });
  answer_ = [](const Call& call) {
    if (call.action == kChanging) *call.request = BrowserActionRequest::kFormDiscard;
    return EFI_SUCCESS;
  };
  IgnoreStatus(Edit(question::kDuty, 300), "the test looks at what the driver was told, not at its answer");
  EXPECT_EQ(Get(question::kDuty), 55U);
  engine_.ui = nullptr;
}

// A driver may ask or warn on the console, over setup's picture, and does so when it refuses a value too.
TEST_F(DriverCallbacksTest, TheScreenIsToldOfEveryCallThatRefusalsIncluded) {
  MockSetupUi ui;
  engine_.ui = &ui;
  EXPECT_CALL(ui, NoteDriverCalled()).Times(2);
  answer_ = [](const Call& call) { return call.action == kChanged ? EFI_PROTOCOL_ERROR : EFI_SUCCESS; };
  EXPECT_EQ(Edit(question::kDuty, 300), EFI_PROTOCOL_ERROR);
  engine_.ui = nullptr;
}

}  // namespace
}  // namespace vantrel::engine
