// The engine and a driver that the setup data does not know.
#include "board/card_forms_ids.h"
#include "board/enclosure_forms_ids.h"
#include "board/expanded_enclosure_forms_ids.h"
#include "board/main_forms_ids.h"
#include "engine/defaults/setup_actions.h"
#include "platform/result.h"
#include "tests/support/forms_test.h"

namespace vantrel::board {
namespace {

namespace question = card_forms::question;
using enum BrowserAction;
using testing::ElementsAre;

// Stands before a driver's callback and notes what it is told.
class CallbackSpy {
 public:
  explicit CallbackSpy(EFI_HII_CONFIG_ACCESS_PROTOCOL& access) : callback_(access.Callback) {
    instance_ = this;
    access.Callback = Note;
  }

  std::vector<BrowserAction> Take(EFI_QUESTION_ID question) { return std::exchange(actions_[question], {}); }

 private:
  static EFI_STATUS EFIAPI Note(EFI_HII_CONFIG_ACCESS_PROTOCOL* self, BrowserAction action, EFI_QUESTION_ID question,
                                IfrType type, EFI_IFR_TYPE_VALUE* value, BrowserActionRequest* request) {
    instance_->actions_[question].push_back(action);
    return instance_->callback_(self, action, question, type, value, request);
  }

  static inline CallbackSpy* instance_;
  decltype(EFI_HII_CONFIG_ACCESS_PROTOCOL::Callback) callback_;
  std::map<EFI_QUESTION_ID, std::vector<BrowserAction>> actions_;
};

class StorageCardTest : public FormsTest {
 protected:
  EFI_HII_CONFIG_ACCESS_PROTOCOL& CardAccess() {
    auto& database = *LocateProtocol<EFI_HII_DATABASE_PROTOCOL>();
    EFI_HANDLE handle = nullptr;
    EXPECT_EQ(database.GetPackageListHandle(&database, card(), &handle), EFI_SUCCESS);
    return *HandleProtocol<EFI_HII_CONFIG_ACCESS_PROTOCOL>(handle);
  }

  // Each form of the dynamic pages as "title", or as "parent's title/title", checked against the rows that lead to it.
  std::vector<std::string> DynamicPages() {
    const auto& pages = engine().tables.pages();
    const auto text = [&](EFI_HII_HANDLE list, EFI_STRING_ID id) {
      return Narrow(engine().strings.GetHiiString(list, id).value_or(u"?"));
    };
    std::vector<std::string> titles;
    for (const auto& page : pages) {
      if (page.index == engine::kRootPage || !page.present() || page.handle == main_forms()) continue;
      const auto& parent = pages.at(page.parent);
      const bool top = page.Has(engine::Page::kAddedFormSet);
      titles.push_back((top ? "" : text(parent.handle, parent.title) + "/") + text(page.handle, page.title));
      for (const auto& row : page.controls) {
        if (row->type != engine::ControlType::kGoto) continue;
        const auto& target = pages.at(row->destination_page);
        EXPECT_EQ(text(target.handle, target.title), text(row->handle, row->prompt));
      }
    }
    return titles;
  }

  void ExpectDynamicPageCount(uint8_t count) {
    namespace store = main_forms::store::dynamic_page_count;
    EXPECT_EQ(machine().variables().Get({store::kName, store::kGuid}), (ByteVector{count, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(ValueOf(Question(main_forms::question::kDynamicPageCount)), count);
  }
};

TEST_F(StorageCardTest, TheDriverHearsOfEachStepAndMayRefuseAChange) {
  ASSERT_EQ(StartBoard(), EFI_SUCCESS);
  CallbackSpy spy(CardAccess());
  ReloadForms();
  EXPECT_THAT(spy.Take(question::kLinkSpeed), ElementsAre(kFormOpen, kRetrieve));
  const auto& speed = Question(question::kLinkSpeed, card());

  EXPECT_EQ(Edit(speed, 6), EFI_SUCCESS);
  EXPECT_THAT(spy.Take(question::kLinkSpeed), ElementsAre(kChanging, kChanged));
  EXPECT_EQ(ValueOf(speed), 6);

  EXPECT_EQ(Edit(speed, 12), EFI_DEVICE_ERROR);
  EXPECT_THAT(spy.Take(question::kLinkSpeed), ElementsAre(kChanging));
  EXPECT_EQ(ValueOf(speed), 6);

  machine().Call([&] {
    IgnoreStatus(engine().SetupEngineCleanup(EFI_SUCCESS), "the clean-up hands back the status it is given");
  });
  EXPECT_THAT(spy.Take(question::kLinkSpeed), ElementsAre(kFormClose));
}

TEST_F(StorageCardTest, WhatTheDriverSetsChangesOnlyThoseBytesOfTheWorkingCopy) {
  LoadForms();
  const auto& workload = Question(question::kWorkload, card());
  IgnoreStatus(Edit(Question(question::kLinkSpeed, card()), 3), "the test looks at the values that the change leaves");
  machine().variables().ClearLog();

  ASSERT_EQ(Edit(workload, 1), EFI_SUCCESS);
  EXPECT_THAT(ToVector(engine().values.working().Get(workload.variable)),
              ElementsAre(3, 1, 0, 0, 0, 0, 0, 0, 0x00, 0x01, 1, 0, 0, 0, 0, 0));
  EXPECT_THAT(machine().variables().log(), testing::IsEmpty());
}

TEST_F(StorageCardTest, PagesFollowThePackageListsAndUnsavedEditsSurvive) {
  namespace expanded = expanded_enclosure_forms::question;
  constexpr char kCard[] = "Corvan Storage Accelerator";
  LoadForms();
  IgnoreStatus(Edit(Question(question::kQueueDepth, card()), 77),
               "the test looks at the values that the change leaves");
  IgnoreStatus(Edit(Question(main_forms::question::kBaseClock), 103),
               "the test looks at the values that the change leaves");
  EXPECT_THAT(DynamicPages(), ElementsAre(kCard));
  ExpectDynamicPageCount(1);

  // The second round meets what the first one left behind.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_EQ(Activate(Question(question::kAttach, card())), EFI_SUCCESS);
    EXPECT_THAT(DynamicPages(), testing::UnorderedElementsAre(kCard, "Drive Enclosure", "Drive Enclosure/Front Bays"));
    ExpectDynamicPageCount(2);
    EXPECT_EQ(ValueOf(Question(enclosure_forms::question::kBay2, enclosure())), 0);
    IgnoreStatus(Edit(Question(enclosure_forms::question::kBay2, enclosure()), 1),
                 "the test looks at the values that the change leaves");

    ASSERT_EQ(Activate(Question(question::kExpand, card())), EFI_SUCCESS);
    EXPECT_THAT(DynamicPages(), testing::UnorderedElementsAre(kCard, "Drive Enclosure", "Drive Enclosure/Front Bays",
                                                              "Drive Enclosure/Rear Bays"));
    ExpectDynamicPageCount(2);
    EXPECT_EQ(ValueOf(Question(expanded::kBay2, enclosure())), 1);
    EXPECT_EQ(ValueOf(Question(expanded::kBay6, enclosure())), 0);

    ASSERT_EQ(Activate(Question(question::kDetach, card())), EFI_SUCCESS);
    EXPECT_THAT(DynamicPages(), ElementsAre(kCard));
    ExpectDynamicPageCount(1);
  }
  EXPECT_EQ(ValueOf(Question(question::kQueueDepth, card())), 77);
  EXPECT_EQ(ValueOf(Question(main_forms::question::kBaseClock)), 103);
  EXPECT_EQ(machine().Call([&] { return engine::SaveAllSetupValues(engine()); }), EFI_SUCCESS)
      << "the store of a list that has gone is no failure";
}

TEST_F(StorageCardTest, LoadingDefaultsLeavesTheCountOfPagesAlone) {
  LoadForms();
  ASSERT_EQ(Activate(Question(question::kAttach, card())), EFI_SUCCESS);
  IgnoreStatus(Edit(Question(enclosure_forms::question::kNumber, enclosure()), 9),
               "the test looks at the values that the change leaves");

  IgnoreStatus(machine().Call([&] { return engine::LoadDefaults(engine(), engine().values.standard_defaults()); }),
               "the test looks at the values that the defaults leave");
  ExpectDynamicPageCount(2);
  EXPECT_EQ(ValueOf(Question(enclosure_forms::question::kNumber, enclosure())), 0);
}

}  // namespace
}  // namespace vantrel::board
