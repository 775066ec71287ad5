#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/engine.h"
#include "engine/questions/control_value.h"
#include "platform/protocol.h"
#include "tests/engine/questions/questions_setup_data.h"
#include "tests/engine/questions/questions_setup_ids.h"
#include "tests/simulator/hii/hii.h"
#include "tests/simulator/machine.h"

namespace vantrel::engine {

namespace sample = fixtures::questions_setup;

// An engine that has loaded the sample forms, whose driver answers callbacks with `answer_`.
class QuestionTest : public testing::Test {
 protected:
  struct Call {
    BrowserAction action;
    EFI_QUESTION_ID question;
    IfrType type;
    EFI_IFR_TYPE_VALUE* value;
    BrowserActionRequest* request;
  };

  static constexpr Variable kSetup{sample::store::setup::kName, sample::store::setup::kGuid};
  static constexpr Variable kPasswords{sample::store::passwords::kName, sample::store::passwords::kGuid};

  void SetUp() override {
    machine_.variables().Set(kSetup, ByteVector(sample::store::setup::kSize));
    machine_.variables().Set(kPasswords, ByteVector(sample::store::passwords::kSize));
    ASSERT_EQ(driver_.Install(nullptr, &access_.table), EFI_SUCCESS);
    const auto* packages = reinterpret_cast<const EFI_HII_PACKAGE_LIST_HEADER*>(std::data(sample::kPackageList));
    ASSERT_EQ(hii_.database().NewPackageList(&hii_.database(), packages, driver_.handle(), &list_), EFI_SUCCESS);
    engine_.tables.Adopt(*ParseSetupData(sample::kSetupData));
    ASSERT_EQ(engine_.forms.BuildFormTables(), EFI_SUCCESS);
    ASSERT_EQ(engine_.values.BuildVariableCache(), EFI_SUCCESS);
  }

  const Page& Form(uint16_t id) {
    return engine_.tables.pages()[engine_.tables.FindPageByFormSet(sample::kFormSetGuid, id).value()];
  }
  const Control& Question(uint16_t id) { return *engine_.question_index.FindQuestion(Form(sample::form::kRoot), id); }
  Text String(EFI_STRING_ID id) { return engine_.strings.GetHiiString(list_, id).value_or(u"missing"); }

  void SetBytes(uint16_t id, Bytes value) {
    const ValueRange range = StoredValueRange(Question(id));
    const SecretBytes field(range.width, value);
    ASSERT_EQ(engine_.values.WriteCachedBytes(Question(id).variable, range.offset, field.bytes()), EFI_SUCCESS);
  }
  void Set(uint16_t id, uint64_t value) { SetBytes(id, BytesOf(value)); }
  void SetText(uint16_t id, TextView text) { SetBytes(id, ElementBytes(text)); }
  ByteVector GetBytes(uint16_t id) { return ToVector(ReadWorkingValue(engine_, Question(id)).bytes()); }
  uint64_t Get(uint16_t id) { return LoadLittleEndian(GetBytes(id)); }

  sim::Machine machine_;
  sim::Hii& hii_ = machine_.Get<sim::Hii>();
  std::function<EFI_STATUS(const Call&)> answer_ = [](const Call&) { return EFI_SUCCESS; };
  std::vector<BrowserAction> actions_;
  InstalledProtocol driver_;
  EFI_HII_HANDLE list_ = nullptr;
  Engine engine_{nullptr};

 private:
  using Access = BoundProtocol<EFI_HII_CONFIG_ACCESS_PROTOCOL, QuestionTest>;

  static EFI_STATUS EFIAPI OnCallback(EFI_HII_CONFIG_ACCESS_PROTOCOL* self, BrowserAction action,
                                      EFI_QUESTION_ID question, IfrType type, EFI_IFR_TYPE_VALUE* value,
                                      BrowserActionRequest* request) {
    QuestionTest& test = Access::OwnerOf(self);
    test.actions_.push_back(action);
    return test.answer_({action, question, type, value, request});
  }

  Access access_{{.Callback = OnCallback}, this};
};

}  // namespace vantrel::engine
