#include "board/main_forms_ids.h"
#include "boot/flow/boot_flow_variable.h"
#include "boot/options/option_variables.h"
#include "engine/defaults/setup_actions.h"
#include "engine/questions/options.h"
#include "platform/protocols/post_services.h"
#include "platform/scoped.h"
#include "tests/boot/options/options_test.h"
#include "tests/support/answering_dialogs.h"

namespace vantrel::boot {
namespace {

using engine::kBootOrder;
using engine::kBootOrderVariable;
using testing::ElementsAre;
using testing::IsEmpty;

class LoadOptionsTest : public OptionsTest {
 protected:
  LoadOptionsTest() {
    StartBare();
    Store(u"Boot0001", u"One");
    Store(u"Boot0002", u"Two");
    Store(u"Boot0003", u"Three");
    Store(u"Boot0004", u"Four", 0);
    StoreWords(kBootOrder, {3, 9, 1});
  }

  std::vector<Text> Names(EntryOrder order) {
    std::vector<Text> names;
    while (const auto name = GetBootEntryName(boot(), names.size(), order)) names.push_back(*name);
    return names;
  }
  EFI_STATUS Delete(uint16_t number) {
    AnsweringDialogs dialogs;
    const ScopedValue answering(engine().dialogs, &dialogs);
    return machine().Call([&] { return boot().options.DeleteBootOption(number); });
  }
  void Save() {
    EXPECT_EQ(machine().Call([&] { return engine::SaveAllSetupValues(engine()); }), EFI_SUCCESS);
  }
};

TEST_F(LoadOptionsTest, NormalizesTheOrdersOnceAndDeletesNothing) {
  const Variable truncated{u"Boot0005", EFI_GLOBAL_VARIABLE};
  nvram().Set(truncated, Bytes(LoadOption(u"Five", 1, DevicePath().bytes())).first(18));
  nvram().Set({u"Boot0001", kBootNowCount.guid}, LoadOption(u"Foreign", 1, DevicePath().bytes()));
  Store(u"Boot00006", u"Too long");
  Store(u"DriverFFFF", u"Off", 0);
  Store(u"driverfffe", u"On");
  Load();

  EXPECT_THAT(Words(kBootOrder), ElementsAre(3, 1, 2, 4));
  EXPECT_THAT(Working(kBootOrderVariable), ElementsAre(3, 1, 2, kDisabled));
  EXPECT_THAT(Working(engine::kDriverOrderVariable), ElementsAre(0xFFFE, 0xFFFD));
  EXPECT_THAT(Words(kBootOptionCount), ElementsAre(4));
  EXPECT_THAT(Working(engine::kDriverOptionCountVariable), ElementsAre(2));
  EXPECT_THAT(Names(EntryOrder::kList), ElementsAre(u"One", u"Two", u"Three", u"Four"));
  EXPECT_THAT(Names(EntryOrder::kSetup), ElementsAre(u"Three", u"One", u"Two", u"Four"));
  EXPECT_TRUE(nvram().Get(truncated));

  // The board adopts the new orders as its defaults at the next start; from then on nothing changes.
  EXPECT_EQ(RestartBoard(), EFI_SUCCESS);
  Load();
  nvram().ClearLog();
  EXPECT_EQ(RestartBoard(), EFI_SUCCESS);
  Load();
  for (const auto& write : nvram().log())
    EXPECT_FALSE(write.attributes & EFI_VARIABLE_NON_VOLATILE) << Narrow(write.name);
}

TEST_F(LoadOptionsTest, TheOptionThatBootNextNamesStaysOutOfTheOrderThatLacksIt) {
  const struct {
    uint16_t next;
    Order order;
  } cases[] = {{2, {3, 1, 4}}, {4, {3, 1, 2}}, {1, {3, 1, 2, 4}}};
  for (const auto& test : cases) {
    StoreWords(kBootOrder, {3, 9, 1});
    nvram().SetAs(kBootNext, test.next);
    Load();
    EXPECT_EQ(Words(kBootOrder), test.order) << "BootNext " << test.next;
  }
}

TEST_F(LoadOptionsTest, ADelegatedBootReadsOneOptionAndWritesNothing) {
  nvram().SetAs(kBootFlow, engine::BootFlow::kDelegatedBoot);
  machine().Call([&] { engine().values.RefreshStoredValue(kBootOrderVariable); });
  nvram().ClearLog();
  Load();
  EXPECT_THAT(Names(EntryOrder::kList), ElementsAre(u"Three"));
  EXPECT_THAT(nvram().log(), IsEmpty());
}

TEST_F(LoadOptionsTest, ADeletedOptionReturnsOnDiscardAndGoesOnSave) {
  Load();
  ASSERT_EQ(Delete(1), EFI_SUCCESS);
  ASSERT_EQ(Delete(4), EFI_SUCCESS);
  EXPECT_EQ(Delete(4), EFI_NOT_FOUND);
  EXPECT_THAT(Working(kBootOrderVariable), ElementsAre(3, 2));
  EXPECT_THAT(Working(engine::kBootEntryCountVariable), ElementsAre(2));

  machine().Call([&] { EXPECT_EQ(engine::DiscardChanges(engine(), false), EFI_SUCCESS); });
  EXPECT_THAT(Names(EntryOrder::kList), ElementsAre(u"One", u"Two", u"Three", u"Four"));
  EXPECT_THAT(Working(kBootOrderVariable), ElementsAre(3, 1, 2, kDisabled));

  ASSERT_EQ(Delete(1), EFI_SUCCESS);
  Save();
  Load();
  EXPECT_THAT(Words(kBootOrder), ElementsAre(3, 2, 4));
}

TEST_F(LoadOptionsTest, ADisabledOptionIsSavedUnderItsOwnSpelling) {
  Store(u"Boot000a", u"Ten");
  Load();
  machine().Call(
      [&] { EXPECT_EQ(engine().values.WriteCachedBytes(kBootOrderVariable, 6, BytesOf(kDisabled)), EFI_SUCCESS); });
  EXPECT_TRUE(IsBootEntryDisabled(boot(), 4, EntryOrder::kList, JudgedBy::kSetupValues));
  EXPECT_FALSE(IsBootEntryDisabled(boot(), 4, EntryOrder::kList, JudgedBy::kAttributes));
  Save();
  Load();
  EXPECT_FALSE(boot().options.FindBootOption(10)->active());
}

TEST_F(LoadOptionsTest, OptimizedDefaultsKeepTheStateOfOptionsThatTheDefaultOrderLacks) {
  StoreWords(engine::kDefaultBootOrder, {2, 9, 1});
  Load();
  ReloadForms();
  ASSERT_EQ(machine().Call([&] { return engine::LoadDefaults(engine(), engine().values.standard_defaults()); }),
            EFI_SUCCESS);
  EXPECT_THAT(Working(kBootOrderVariable), ElementsAre(2, 1, 3, kDisabled));
  Save();
  Load();
  EXPECT_THAT(Words(kBootOrder), ElementsAre(2, 1, 3, 4));
  EXPECT_TRUE(boot().options.FindBootOption(3)->active());
  EXPECT_FALSE(boot().options.FindBootOption(4)->active());
}

TEST_F(LoadOptionsTest, PriorityControlsOfferEveryOptionAndKeepTheirStringIds) {
  Load();
  const auto build = [&] {
    engine::Control control = Question(board::main_forms::question::kBootPriority);
    return machine().Call([&] {
      EXPECT_EQ(boot().page_options.BuildBootOrderOptions(control, 1), EFI_SUCCESS);
      EXPECT_EQ(engine().conditions.EvaluateControlCondition(control), engine::Condition::kNone);
      EXPECT_EQ(engine::Opcode(control.opcode()).Next().Next().U8(engine::field::kOptionFlags), 0x11);
      return engine::GetControlOptions(engine(), control).options;
    });
  };
  const auto first = build();
  ASSERT_EQ(first.size(), 5);
  EXPECT_EQ(first[2].value, 3);
  EXPECT_EQ(first[4].value, kDisabled);
  EXPECT_EQ(engine().strings.GetHiiString(main_forms(), first[4].text), u"Disabled");

  boot().options.FindBootOption(3)->name = u"Renamed";
  const auto second = build();
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(second[i].text, first[i].text);
  EXPECT_EQ(engine().strings.GetHiiString(main_forms(), first[2].text), u"Renamed");
}

TEST_F(LoadOptionsTest, TheLanguageControlMovesToTheDriversStrings) {
  engine::Control control = Question(board::main_forms::question::kLanguage);
  engine::HiiStrings& hii = engine().strings;
  const auto prompt = hii.GetHiiString(control.handle, control.prompt);
  ASSERT_EQ(boot().page_options.BuildLanguageOptions(control), EFI_SUCCESS);
  const auto options = engine::GetControlOptions(engine(), control).options;
  ASSERT_EQ(options.size(), hii.platform_languages().size());
  EXPECT_EQ(hii.GetHiiString(control.handle, options[0].text), u"English");
  EXPECT_EQ(hii.GetHiiString(hii.own_handle(), engine::GetPromptStringId(control.opcode())), prompt);
}

}  // namespace
}  // namespace vantrel::boot
