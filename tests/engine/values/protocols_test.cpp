#include "engine/config/var_store_config.h"
#include "engine/protocols/form_browser.h"
#include "platform/board_settings.h"
#include "platform/byte_reader.h"
#include "platform/event.h"
#include "platform/protocols/post_services.h"
#include "platform/protocols/setup_services.h"
#include "platform/result.h"
#include "platform/scoped.h"
#include "resources/string_ids.h"
#include "tests/engine/values/values_fixture.h"
#include "tests/support/answering_dialogs.h"
#include "tests/support/mock_setup_ui.h"

namespace vantrel::engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ProtocolsTest : public ValuesTest {
 protected:
  void SetUp() override {
    Enter();
    engine().ui = &ui_;
    browser_ = LocateProtocol<EFI_FORM_BROWSER2_PROTOCOL>();
    ASSERT_NE(browser_, nullptr);
  }

  EFI_STATUS Set(Text results) {
    size_t size = 2 * (results.size() + 1);
    return browser_->BrowserCallback(browser_, &size, results.data(), false, &kTestGuid, u"Store");
  }
  EFI_STATUS SendForm(std::vector<EFI_HII_HANDLE> handles) {
    return browser_->SendForm(browser_, handles.data(), handles.size(), nullptr, 0, nullptr, nullptr);
  }

  testing::NiceMock<MockSetupUi> ui_;
  EFI_FORM_BROWSER2_PROTOCOL* browser_ = nullptr;
};

TEST_F(ProtocolsTest, ADriverThatIsBeingCalledReadsAndSetsBlocksOfTheWorkingCopy) {
  const VariableIndex index = AddVariable(u"Store", 0, 4);
  EXPECT_EQ(values().WriteCachedBytes(index, 0, ByteVector{1, 2, 3, 4}), EFI_SUCCESS);
  EXPECT_EQ(Set(u"OFFSET=0&WIDTH=1&VALUE=9"), EFI_UNSUPPORTED);

  engine().callback_state.callback_active = true;
  EXPECT_EQ(Set(u"OFFSET=1&WIDTH=1&VALUE=a&OFFSET=3&WIDTH=2&VALUE=0c0b&OFFSET=9&WIDTH=1&VALUE=1"), EFI_SUCCESS);
  EXPECT_EQ(Set(u"OFFSET=0&WIDTH=1&VALUE=9&OFFSET=1"), EFI_INVALID_PARAMETER);
  size_t size = 0;
  ASSERT_EQ(browser_->BrowserCallback(browser_, &size, nullptr, true, &kTestGuid, u"Store"), EFI_BUFFER_TOO_SMALL);
  Text results(size / 2, u'?');
  ASSERT_EQ(browser_->BrowserCallback(browser_, &size, results.data(), true, &kTestGuid, u"Store"), EFI_SUCCESS);
  EXPECT_EQ(results, Text(u"OFFSET=0&WIDTH=4&VALUE=0B030A01") + u'\0');

  EXPECT_EQ(BrowserGetSetVarStore(ByteVector{5, 6, 7, 8}, kTestGuid, u"Store"), EFI_SUCCESS);
  EXPECT_THAT(Working(index), ElementsAre(5, 6, 7, 8));
  EXPECT_EQ(BrowserGetSetVarStore(ByteVector{5}, kTestGuid, u"Other"), EFI_NOT_FOUND);
  EXPECT_THAT(nvram().log(), IsEmpty());
}

TEST_F(ProtocolsTest, WithoutAGuidTheCallbackServesTheStoreOfTheCallInProgressIfThereIsOne) {
  const VariableIndex index = AddVariable(u"Store", 0, 4);
  EXPECT_EQ(values().WriteCachedBytes(index, 0, ByteVector{1, 2, 3, 4}), EFI_SUCCESS);
  engine().callback_state.callback_active = true;
  const auto retrieve = [&](VariableIndex tag) {
    const ScopedCurrentHandle call(engine().callback_state, engine().strings.own_handle(), tag);
    Text results(64, u'?');
    size_t size = results.size() * sizeof(char16_t);
    const EFI_STATUS status = browser_->BrowserCallback(browser_, &size, results.data(), true, nullptr, nullptr);
    return std::pair{status, status == EFI_SUCCESS ? Text(results.c_str()) : Text()};
  };
  EXPECT_EQ(retrieve(index), std::pair(EFI_SUCCESS, Text(u"OFFSET=0&WIDTH=4&VALUE=04030201")));
  EXPECT_EQ(retrieve(9999), std::pair(EFI_SUCCESS, Text(64, u'?'))) << "no store of that call, so nothing to read";
}

TEST_F(ProtocolsTest, SendFormRunsSetupAtApplicationLevelForListsWithForms) {
  EFI_HII_HANDLE strings_only = engine().strings.own_handle();
  EFI_HII_HANDLE with_forms = engine().tables.pages()[1].handle;
  const auto loads_other_forms = [&] {
    EXPECT_EQ(engine().forms.BuildFormTables(), EFI_SUCCESS);
    return std::ranges::any_of(engine().tables.pages(), [&](const Page& page) {
      return page.index != kRootPage && page.present() && page.handle != with_forms;
    });
  };
  EXPECT_CALL(ui_, RunGraphicalSetup).WillOnce([&] {
    EXPECT_FALSE(loads_other_forms());
    EXPECT_EQ(RaisedPriority(TPL_NOTIFY).previous(), TPL_APPLICATION);
    engine().state.enter_setup = true;
    return EFI_NOT_STARTED;
  });
  machine().Call([&] {
    EXPECT_EQ(SendForm({}), EFI_INVALID_PARAMETER);
    EXPECT_EQ(SendForm({strings_only}), EFI_NOT_FOUND);
    const RaisedPriority caller(TPL_CALLBACK);
    EXPECT_EQ(SendForm({strings_only, with_forms}), EFI_NOT_STARTED);
    EXPECT_EQ(RaisedPriority(TPL_NOTIFY).previous(), TPL_CALLBACK);
  });
  EXPECT_TRUE(loads_other_forms());
  EXPECT_FALSE(engine().state.enter_setup);

  engine().state.setup_ui_running = true;
  machine().After(500, [&] { machine().Type(u"\r"); });
  EXPECT_EQ(machine().Call([&] { return SendForm({with_forms}); }), EFI_UNSUPPORTED);
}

TEST_F(ProtocolsTest, TheServicesHandOutTheWorkingCopyEvenAfterSetupHasEnded) {
  driver().setup_services.InstallSetupServices();
  auto* services = HandleProtocol<SETUP_SERVICES_PROTOCOL>(engine().image);
  ASSERT_NE(services, nullptr);
  AnsweringDialogs dialogs;
  const ScopedValue answering(engine().dialogs, &dialogs);
  EXPECT_EQ(services->LaunchUserProfileTool(nullptr), EFI_LOAD_ERROR);
  ASSERT_EQ(dialogs.shown.size(), 1U);
  EXPECT_EQ(dialogs.shown[0].title, u"Unable to launch Vantrel User Profile");
  EXPECT_EQ(dialogs.shown[0].type, kBoxOk);
  IgnoreStatus(engine().SetupEngineCleanup(EFI_SUCCESS), "the clean-up hands back the status it is given");

  void* value = nullptr;
  size_t size = 0;
  EXPECT_EQ(services->FindCachedVariable(u"Setup", &kTestGuid, &value, &size), EFI_NOT_FOUND);
  ASSERT_EQ(services->FindCachedVariable(u"Setup", &settings::kSetup.guid, &value, &size), EFI_SUCCESS);
  ASSERT_EQ(size, settings::kSetupSize);
  static_cast<uint16_t*>(value)[4] = 0x1234;
  EXPECT_EQ(Read(kSetupVariable, 8), 0x1234);

  SETUP_TABLES tables{};
  ASSERT_EQ(services->GetSetupTables(&tables), EFI_SUCCESS);
  EXPECT_EQ(tables.WorkingCache[kSetupVariable].Buffer, value);
  EXPECT_EQ(tables.WorkingCache[kPasswordVariable].Size, 81);
  const auto* list = static_cast<const uint32_t*>(tables.VariableList);
  EXPECT_EQ(list[0], engine().tables.variables().size());
  const auto record = ByteReader(BytesAt(list, SIZE_MAX / 4), list[1 + kTimeoutVariable]).Read<SETUP_VARIABLE>();
  EXPECT_EQ(ViewOf(record.Name), u"Timeout");
}

TEST_F(ProtocolsTest, EachSlotOfTheServicesLeadsToItsOperation) {
  driver().setup_services.InstallSetupServices();
  auto* services = HandleProtocol<SETUP_SERVICES_PROTOCOL>(engine().image);
  ASSERT_NE(services, nullptr);
  const uint16_t timeout = 7;
  EXPECT_EQ(services->SetSetupVariable(kTimeoutVariable, &timeout, sizeof(timeout)), EFI_SUCCESS);
  size_t size = 0;
  void* stored = services->GetSetupVariable(kTimeoutVariable, &size);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(size, sizeof(timeout));
  EXPECT_EQ(*static_cast<uint16_t*>(stored), timeout);
  EXPECT_EQ(BootServices().FreePool(stored), EFI_SUCCESS);

  AnsweringDialogs dialogs(1);
  const ScopedValue answering(engine().dialogs, &dialogs);
  const STRING_MESSAGE message{strings::kLoadOptimizedTitle, engine().strings.own_handle(),
                               strings::kLoadOptimizedQuestion};
  EXPECT_EQ(services->ShowStringMessageBox(&message, kBoxYesNo), 1);
  ASSERT_EQ(dialogs.shown.size(), 1U);
  EXPECT_EQ(dialogs.shown[0].title, u"Load Optimized Defaults");
  EXPECT_EQ(dialogs.shown[0].message, u"Load Optimized Defaults?");

  EXPECT_CALL(ui_, GetTextEntryState).WillOnce(testing::Return(2));
  EXPECT_EQ(services->GetTextEntryState(), 2);
  EXPECT_EQ(services->Reserved(), 0U);
  char16_t text[8] = u"abc";
  EXPECT_CALL(ui_, ShowTextInputDialog(nullptr, 503, 504, text, std::size(text)))
      .WillOnce(testing::Return(EFI_ABORTED));
  EXPECT_EQ(services->ShowTextInputDialog(nullptr, 503, 504, text, std::size(text)), EFI_ABORTED);

  engine().state.reset_needed = false;
  services->LoadDefaultsQuietly();
  EXPECT_TRUE(engine().state.reset_needed);
}

TEST_F(BoardTest, ThePlatformsBrowserIsReplacedAndComesBackWithTheDriversEnd) {
  struct Host final : FormBrowserHost {
    void StartPostScreen() override {}
    void FillBannerVersionStrings() override {}
    void ClosePostKeyTimer() override {}
  } host;
  auto* stock = LocateProtocol<EFI_FORM_BROWSER2_PROTOCOL>();
  ASSERT_NE(stock, nullptr);
  Engine engine(machine().image_handle());
  {
    FormBrowser browser(engine, host);
    ASSERT_EQ(browser.ReplaceFormBrowser(engine.image), EFI_SUCCESS);
    EXPECT_THAT(LocateHandles(EFI_FORM_BROWSER2_PROTOCOL::kGuid), ElementsAre(engine.image));
  }
  EXPECT_THAT(LocateProtocols<EFI_FORM_BROWSER2_PROTOCOL>(), ElementsAre(stock));
}

}  // namespace
}  // namespace vantrel::engine
