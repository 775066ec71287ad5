#include "board/main_form_set.h"
#include "platform/format.h"
#include "platform/pool.h"
#include "platform/uefi/hii_database.h"
#include "tests/support/board_test.h"

namespace vantrel::board {
namespace {

constexpr Variable kStore{u"Ab", MakeGuid("03020100-0504-0706-0809-0A0B0C0D0E0F"), kStoredBootOnly};
constexpr TextView kHeader = u"GUID=000102030405060708090a0b0c0d0e0f&NAME=00410062&PATH=7fff0400";

class VariableFormSetTest : public BoardTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(StartBoard(), EFI_SUCCESS);
    auto* database = LocateProtocol<EFI_HII_DATABASE_PROTOCOL>();
    EFI_HANDLE owner = nullptr;
    ASSERT_EQ(database->GetPackageListHandle(database, board().Find<MainFormSet>()->hii_handle(), &owner), EFI_SUCCESS);
    access_ = HandleProtocol<EFI_HII_CONFIG_ACCESS_PROTOCOL>(owner);
    ASSERT_NE(access_, nullptr);
  }

  // What follows the header in the answer, or the status.
  std::string Extract(TextView elements, TextView header = kHeader) {
    const Text request = Text(header).append(elements);
    const char16_t* progress = nullptr;
    char16_t* results = nullptr;
    const EFI_STATUS status = access_->ExtractConfig(access_, request.c_str(), &progress, &results);
    if (EFI_ERROR(status)) return FormatAscii("%r", status);
    EXPECT_EQ(progress, request.c_str() + request.size());
    return Narrow(TakePoolText(results).substr(header.size()));
  }

  EFI_STATUS Route(TextView elements) {
    const char16_t* progress = nullptr;
    return access_->RouteConfig(access_, Text(kHeader).append(elements).c_str(), &progress);
  }

  EFI_HII_CONFIG_ACCESS_PROTOCOL* access_ = nullptr;
};

TEST_F(VariableFormSetTest, ExtractsFromTheVariable) {
  EXPECT_EQ(Extract(u""), "Not Found");
  machine().variables().Set(kStore, ByteVector{1, 2, 3});
  EXPECT_EQ(Extract(u"&OFFSET=0001&WIDTH=0002"), "&OFFSET=0001&WIDTH=0002&VALUE=0302");
  EXPECT_THAT(Extract(u""), testing::EndsWith("&VALUE=030201"));
  EXPECT_EQ(Extract(u"", u"GUID=0001&NAME=00410062&PATH=00"), "Not Found");
}

TEST_F(VariableFormSetTest, RoutesIntoTheVariableAndKeepsItsOtherBytesAndAttributes) {
  machine().variables().Set(kStore, ByteVector{1, 2, 3});
  EXPECT_EQ(Route(u"&OFFSET=0001&WIDTH=0001&VALUE=aa"), EFI_SUCCESS);
  EXPECT_EQ(Route(u"&OFFSET=0004&WIDTH=0001&VALUE=bb"), EFI_SUCCESS);
  EXPECT_NE(Route(u"&OFFSET=0000&WIDTH=0001&VALUE=cc&OFFSET=0002&VALUE"), EFI_SUCCESS);
  EXPECT_EQ(machine().variables().Get(kStore), (ByteVector{1, 0xAA, 3, 0, 0xBB}));
  EXPECT_EQ(machine().variables().Find(kStore.name, kStore.guid)->attributes, kStoredBootOnly);

  EXPECT_EQ(kStore.Delete(), EFI_SUCCESS);
  EXPECT_EQ(Route(u"&OFFSET=0001&WIDTH=0001&VALUE=aa"), EFI_SUCCESS);
  EXPECT_EQ(machine().variables().Get(kStore), (ByteVector{0, 0xAA}));
}

TEST_F(VariableFormSetTest, CallbacksReachTheHandlerOfTheirQuestion) {
  board().Find<MainFormSet>()->OnQuestion(0x7001,
                                          [](BrowserAction, EFI_IFR_TYPE_VALUE*, BrowserActionRequest* request) {
                                            *request = BrowserActionRequest::kExit;
                                            return EFI_SUCCESS;
                                          });
  auto request = BrowserActionRequest::kNone;
  EXPECT_EQ(access_->Callback(access_, BrowserAction::kChanged, 0x7002, {}, nullptr, &request), EFI_UNSUPPORTED);
  EXPECT_EQ(access_->Callback(access_, BrowserAction::kChanged, 0x7001, {}, nullptr, &request), EFI_SUCCESS);
  EXPECT_EQ(request, BrowserActionRequest::kExit);
}

}  // namespace
}  // namespace vantrel::board
