#include <gmock/gmock.h>

#include "engine/engine.h"
#include "engine/forms/special_controls.h"
#include "engine/ifr/accessors.h"
#include "platform/result.h"
#include "platform/variable.h"
#include "tests/engine/forms/changed_guest_data.h"
#include "tests/engine/forms/guest_data.h"
#include "tests/engine/forms/guest_ids.h"
#include "tests/engine/forms/host_setup_data.h"
#include "tests/engine/forms/host_setup_ids.h"
#include "tests/simulator/machine.h"

namespace vantrel::engine {
namespace {

namespace host = fixtures::host_setup;
namespace guest = fixtures::guest;

using testing::ElementsAre;

constexpr PageIndex kMainPage = 2;
constexpr size_t kFormSetInList = sizeof(EFI_HII_PACKAGE_LIST_HEADER) + sizeof(EFI_HII_PACKAGE_HEADER);

struct RecordingUi : SetupUi {
  EFI_STATUS RunGraphicalSetup() override { return EFI_SUCCESS; }
  EFI_STATUS ProcessBrowserActionRequest(size_t) override { return EFI_SUCCESS; }
  void NoteDriverCalled() override {}
  EFI_STATUS ShowTextInputDialog(EFI_HII_HANDLE, EFI_STRING_ID, EFI_STRING_ID, char16_t*, size_t) override {
    return EFI_SUCCESS;
  }
  uint8_t GetTextEntryState() override { return 0; }
  bool RunUserProfilePage(void*) override { return false; }
  PageIndex CurrentFormPage() override { return current; }
  PageIndex AddedFormSetParentPage() override { return kMainPage; }
  void BuildFormPage(PageIndex page) override { built.push_back(page); }
  void PrepareSetupEntry() override {}
  void ShowFormPage(PageIndex page) override { current = page; }
  void DetachFormPage(const Page& page) override { detached.push_back(page.index); }
  void BindDynamicPageControls() override {}

  PageIndex current = kMainPage;
  std::vector<PageIndex> built;
  std::vector<PageIndex> detached;
};

class FormsTest : public testing::Test {
 protected:
  FormsTest() {
    machine_.AllowLeaks();
    EXPECT_EQ(engine_.hii.LocateHiiProtocols(), EFI_SUCCESS);
    engine_.strings.SetCurrentLanguage("en-US");
    engine_.tables.Adopt(*ParseSetupData(host::kSetupData));
    engine_.ui = &ui_;
    host_ = Publish(host::kPackageList);
  }
  // However the forms were built or changed, the figures that the screen takes from a page are those of its controls.
  void TearDown() override {
    for (const Page& page : engine_.tables.pages()) {
      size_t shown = 0;
      size_t periodic = page.controls.size();
      for (size_t i = 0; i < page.controls.size(); ++i) {
        shown += page.controls[i]->shown() ? 1 : 0;
        if (page.controls[i]->periodic_action()) periodic = i;
      }
      EXPECT_EQ(page.controls.shown(), shown) << page.index;
      EXPECT_EQ(page.controls.last_periodic_action(), periodic) << page.index;
    }
  }

  EFI_HII_DATABASE_PROTOCOL* database() { return &engine_.hii.database(); }
  static const EFI_HII_PACKAGE_LIST_HEADER* AsList(Bytes list) {
    return reinterpret_cast<const EFI_HII_PACKAGE_LIST_HEADER*>(list.data());
  }
  EFI_HII_HANDLE Publish(Bytes list) {
    // A driver may publish a list only once, so each gets a GUID of its own.
    ByteVector copy = ToVector(list);
    copy[0] = ++published_;
    EFI_HII_HANDLE handle = nullptr;
    EXPECT_EQ(database()->NewPackageList(database(), AsList(copy), nullptr, &handle), EFI_SUCCESS);
    return handle;
  }
  void Remove(EFI_HII_HANDLE handle) { EXPECT_EQ(database()->RemovePackageList(database(), handle), EFI_SUCCESS); }

  void Build() {
    ASSERT_EQ(engine_.forms.BuildFormTables(), EFI_SUCCESS);
    ASSERT_EQ(engine_.values.BuildVariableCache(), EFI_SUCCESS);
  }
  // A guest that arrives while setup runs.
  EFI_HII_HANDLE PlugIn() {
    EFI_HII_HANDLE handle = Publish(guest::kPackageList);
    EXPECT_TRUE(engine_.forms.ApplyHiiNotifications());
    return handle;
  }

  Page& PageAt(PageIndex index) { return engine_.tables.pages().at(index); }
  PageIndex GuestPage(uint16_t form) {
    return engine_.tables.FindPageByFormSet(guest::kFormSetGuid, form).value_or(kNoPage);
  }
  Control& Question(PageIndex page, uint16_t id) {
    Control* control = engine_.question_index.FindQuestion(PageAt(page), id);
    if (!control) throw std::runtime_error("no such question");
    return *control;
  }
  Control& GuestQuestion(uint16_t id) { return Question(GuestPage(guest::form::kTop), id); }

  ByteVector Value(const Control& control) {
    ByteVector value(GetStorageWidth(control.opcode()));
    EXPECT_EQ(engine_.values.ReadCachedBytes(control.variable, GetVarStoreOffset(control), value), EFI_SUCCESS);
    return value;
  }
  void Edit(const Control& control, uint8_t value) {
    EXPECT_EQ(engine_.values.WriteCachedBytes(control.variable, GetVarStoreOffset(control), BytesOf(value)),
              EFI_SUCCESS);
  }
  uint64_t DynamicPageCount() {
    uint64_t count = 0;
    EXPECT_EQ(engine_.values.ReadCachedBytes(kDynamicPageCountVariable, 0, MutableBytesOf(count)), EFI_SUCCESS);
    return count;
  }

  sim::Machine machine_;
  RecordingUi ui_;
  Engine engine_{machine_.image_handle()};
  EFI_HII_HANDLE host_ = nullptr;
  uint8_t published_ = 0;
};

TEST_F(FormsTest, TakesKnownFormsFromTheSetupDataAndParsesTheOthers) {
  EFI_HII_HANDLE card = Publish(guest::kPackageList);
  Build();

  EXPECT_TRUE(Question(kMainPage, host::question::kExpert).Has(Control::kAccessBits)) << "only the setup data has them";
  EXPECT_EQ(DynamicPageCount(), 1U);
  const Page& top = PageAt(GuestPage(guest::form::kTop));
  EXPECT_EQ(top.flags, Page::kNoTab | Page::kAddedFormSet);
  EXPECT_EQ(top.parent, kMainPage);
  EXPECT_TRUE(engine_.strings.GetHiiString(card, top.title) == u"Guest");
  EXPECT_TRUE(engine_.strings.GetHiiString(card, engine_.forms.GetFormSetTitleByHandle(card)->help) == u"A card");

  // The two form sets link to each other; the way back must still end.
  const Page& details = PageAt(GuestPage(guest::form::kDetails));
  EXPECT_EQ(Question(kMainPage, host::question::kToGuest).destination_page, details.index);
  EXPECT_EQ(details.controls.at(0)->destination_page, kMainPage);
  EXPECT_EQ(details.parent, kMainPage);
  EXPECT_EQ(PageAt(kMainPage).parent, 1);

  std::vector<PageIndex> links;
  for (const auto& control : PageAt(kRootPage).controls) links.push_back(control->destination_page);
  EXPECT_THAT(links, ElementsAre(1, kNoPage, kMainPage, kNoPage, top.index));
}

TEST_F(FormsTest, StaleSetupDataGivesWayWithoutMovingAPage) {
  SetupData data = engine_.tables.setup_data();
  ++data.forms_package_lengths.at(1);
  engine_.tables.Adopt(std::move(data));
  Build();

  EXPECT_EQ(engine_.tables.pages().size(), 3U);
  EXPECT_EQ(PageAt(kMainPage).form_id, host::form::kMain);
  EXPECT_EQ(PageAt(1).controls.at(0)->destination_page, kMainPage);
  const Control& expert = Question(kMainPage, host::question::kExpert);
  EXPECT_FALSE(expert.Has(Control::kAccessBits));
  EXPECT_EQ(expert.variable, kSetupVariable);
  EXPECT_EQ(DynamicPageCount(), 0U);
}

TEST_F(FormsTest, SkipsAMalformedOrForeignFormSetAndKeepsTheRest) {
  ByteVector endless = ToVector(guest::kPackageList);
  endless[kFormSetInList + Opcode(Bytes(endless).subspan(kFormSetInList)).size() + 1] = 0;
  Publish(endless);
  ByteVector other_class = ToVector(guest::kPackageList);
  ++other_class[kFormSetInList + field::kFormSetClassGuids];
  Publish(other_class);
  EFI_HII_HANDLE sound = Publish(guest::kPackageList);
  Build();

  EXPECT_EQ(DynamicPageCount(), 1U);
  EXPECT_EQ(PageAt(GuestPage(guest::form::kTop)).handle, sound);
}

// Setup opens on its root alone when no list holds forms, as long as the database holds any list.
TEST_F(FormsTest, ADatabaseWithoutFormsStillBuildsTheRoot) {
  Remove(host_);
  struct {
    EFI_HII_PACKAGE_LIST_HEADER header;
    EFI_HII_PACKAGE_HEADER end;
  } const empty{{.PackageLength = sizeof(empty)},
                EFI_HII_PACKAGE_HEADER::Make(HiiPackageType::kEnd, sizeof(empty.end))};
  Publish(BytesOf(empty));
  Build();

  EXPECT_EQ(DynamicPageCount(), 0U);
  EXPECT_FALSE(engine_.tables.pages().empty());
}

TEST_F(FormsTest, EveryQuestionGetsAPlaceOfItsOwn) {
  Build();
  PlugIn();
  const auto variable = [&](uint16_t id) { return engine_.tables.variables().at(GuestQuestion(id).variable); };

  // The name/value store shares its GUID with the buffer.
  EXPECT_TRUE(variable(guest::question::kSpeed).name == u"Buffer");
  EXPECT_EQ(variable(guest::question::kSpeed).flags, 0U);
  EXPECT_TRUE(variable(guest::question::kDepth).name == u"Depth");
  EXPECT_THAT(Value(GuestQuestion(guest::question::kDepth)), ElementsAre(4));
  EXPECT_THAT(Value(GuestQuestion(guest::question::kLabel)), ElementsAre('a', 0, 'b', 0, 0, 0, 0, 0));

  const ByteVector setup = ToVector(engine_.values.working().Get(kSetupVariable));
  EXPECT_THAT(Value(GuestQuestion(guest::question::kLoose)), ElementsAre(9));
  Edit(GuestQuestion(guest::question::kLoose), 1);
  EXPECT_TRUE(variable(guest::question::kLoose).Has(SetupVariable::kNeverWritten));
  EXPECT_EQ(ToVector(engine_.values.working().Get(kSetupVariable)), setup);
}

TEST_F(FormsTest, AChangedListKeepsItsIndicesItsEditsAndTheScreen) {
  Build();
  EFI_HII_HANDLE card = PlugIn();
  const PageIndex top = GuestPage(guest::form::kTop);
  const PageIndex details = GuestPage(guest::form::kDetails);
  const size_t variables = engine_.tables.variables().size();
  Edit(GuestQuestion(guest::question::kSpeed), 7);
  ui_.current = details;
  ui_.built.clear();

  for (const Bytes list : {Bytes(guest::kPackageList), Bytes(fixtures::changed_guest::kPackageList)}) {
    ASSERT_EQ(database()->UpdatePackageList(database(), card, AsList(list)), EFI_SUCCESS);
  }
  ASSERT_TRUE(engine_.forms.ApplyHiiNotifications());

  const PageIndex extra = GuestPage(3);
  EXPECT_THAT(ui_.detached, ElementsAre(top, details));
  EXPECT_THAT(ui_.built, ElementsAre(top, details, extra));
  EXPECT_EQ(ui_.current, details);
  EXPECT_EQ(PageAt(extra).controls.at(1)->destination_page, details);
  EXPECT_THAT(Value(GuestQuestion(guest::question::kSpeed)), ElementsAre(7));
  EXPECT_EQ(engine_.tables.variables().size(), variables);
  EXPECT_EQ(DynamicPageCount(), 1U);
  EXPECT_FALSE(engine_.forms.ApplyHiiNotifications());
}

TEST_F(FormsTest, ARemovedListLeavesNothingToItsSuccessor) {
  Build();
  EFI_HII_HANDLE card = PlugIn();
  const size_t pages = engine_.tables.pages().size();
  const VariableIndex buffer = GuestQuestion(guest::question::kSpeed).variable;
  Edit(GuestQuestion(guest::question::kSpeed), 7);
  ui_.current = GuestPage(guest::form::kDetails);

  Remove(card);
  Remove(Publish(guest::kPackageList));  // Gone before the engine has seen it.
  engine_.forms.ApplyHiiNotifications();
  EXPECT_EQ(GuestPage(guest::form::kTop), kNoPage);
  EXPECT_EQ(DynamicPageCount(), 0U);
  EXPECT_EQ(ui_.current, kMainPage);
  EXPECT_TRUE(engine_.tables.variables()[buffer].Has(SetupVariable::kNeverWritten));

  PlugIn();
  EXPECT_EQ(engine_.tables.pages().size(), pages);
  EXPECT_THAT(Value(GuestQuestion(guest::question::kSpeed)), ElementsAre(3));
}

TEST_F(FormsTest, TwoInstancesOfADriverHaveTheirOwnValues) {
  Build();
  Publish(guest::kPackageList);
  PlugIn();
  EXPECT_EQ(DynamicPageCount(), 2U);

  const auto second = static_cast<PageIndex>(engine_.tables.pages().size() - 2);
  Edit(Question(second, guest::question::kSpeed), 7);
  EXPECT_THAT(Value(GuestQuestion(guest::question::kSpeed)), ElementsAre(3));
}

TEST_F(FormsTest, ARefreshGroupRereadsItsQuestionUntilTheCleanUp) {
  const Variable live{guest::store::live::kName, guest::store::live::kGuid, kVolatile};
  constexpr EFI_GUID kGroup = MakeGuid("0A0A0A0A-0000-4000-8000-000000000004");
  const size_t events = machine_.usage().events;
  EXPECT_EQ(live.WriteAs<uint8_t>(40), EFI_SUCCESS);
  Build();
  PlugIn();

  EXPECT_EQ(live.WriteAs<uint8_t>(55), EFI_SUCCESS);
  EXPECT_EQ(SignalEventGroup(kGroup), EFI_SUCCESS);
  EXPECT_THAT(Value(GuestQuestion(guest::question::kHeat)), ElementsAre(40));
  EXPECT_TRUE(engine_.forms.ApplyHiiNotifications());
  EXPECT_THAT(Value(GuestQuestion(guest::question::kHeat)), ElementsAre(55));

  IgnoreStatus(engine_.SetupEngineCleanup(EFI_SUCCESS), "the clean-up hands back the status it is given");
  Publish(guest::kPackageList);
  EXPECT_FALSE(engine_.forms.ApplyHiiNotifications());
  EXPECT_EQ(machine_.usage().events, events);
}

TEST_F(FormsTest, ARequestShowsOnlyItsFormSetsAndAsTabs) {
  EFI_HII_HANDLE card = Publish(guest::kPackageList);
  engine_.forms.SetRequest({.handles = {card}});
  Build();
  EXPECT_FALSE(PageAt(kMainPage).present());
  EXPECT_EQ(PageAt(GuestPage(guest::form::kTop)).flags, 0U);

  engine_.forms.SetRequest({.handles = {card}, .form_set = host::kFormSetGuid});
  Build();
  EXPECT_EQ(PageAt(GuestPage(guest::form::kTop)).flags, Page::kNoTab);
}

TEST_F(FormsTest, ATemplateIsFoundThroughItsConditionsAndSurvivesBeingCopied) {
  Build();
  EXPECT_EQ(GetConditionCompareValue(engine_, Question(kMainPage, host::question::kPlain)), kNoCompareValue);

  Control copy = Question(kMainPage, host::question::kModel);
  const auto room = GrowControlIfr(3, copy);
  ASSERT_TRUE(room);
  EXPECT_GE(room->size(), Opcode(copy.opcode()).size() + 3 * kOptionRoom);
  EXPECT_EQ(Opcode(copy.opcode()).U16(field::kQuestionId), host::question::kModel);
  EXPECT_EQ(GetConditionCompareValue(engine_, copy), kTemplateCompareValue);
  const auto found = FindConditionQuestion(engine_, copy);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->variable, 11U);
  EXPECT_EQ(found->special->kind(), SpecialControl::Kind::kBootEntries);
}

}  // namespace
}  // namespace vantrel::engine
