/*
 * Publishes a form set as a foreign driver would and takes it through setup, from loading and
 * checking to the saved variables and back after a restart. ForeignFormSet builds the bytes; Open
 * enters setup, publishes them through a card driver and opens the form, so a test can touch rows
 * only after it. The card's callbacks collect in heard_, which the tests compare. Some values are
 * changed by keys, others directly in the engine's cache. The second test puts RenamedStore in
 * front of the card's config access protocol, so that a save has to find the name under which the
 * driver takes the store.
 */
#include "board/main_forms_ids.h"
#include "board/variable_form_set.h"
#include "engine/conditions/conditions.h"
#include "engine/engine.h"
#include "engine/ifr/accessors.h"
#include "platform/format.h"
#include "platform/pool.h"
#include "platform/protocol.h"
#include "platform/uefi/form_browser.h"
#include "platform/uefi/hii_database.h"
#include "tests/simulator/hii/package_list.h"
#include "tests/support/ifr_builder.h"
#include "tests/support/setup_test.h"

namespace vantrel::app {
namespace {

using namespace ifr;
using enum IfrOpcode;
using engine::Condition;
using testing::Contains;
using testing::ElementsAre;
using testing::Not;

constexpr EFI_GUID kFormSetGuid = MakeGuid("5b1f7e2a-3c4d-4e6f-8a9b-0c1d2e3f4a5b");
constexpr EFI_GUID kStoreGuid = MakeGuid("6c2a8f3b-4d5e-4f70-9bac-1d2e3f405b6c");
constexpr EFI_GUID kVendorGuid = MakeGuid("0d1e2f30-4152-4637-8899-aabbccddeeff");
constexpr uint32_t kAttributes = kStored;
constexpr uint16_t kUefiStandard = EFI_HII_DEFAULT_CLASS_STANDARD;
constexpr uint16_t kUefiManufacturing = EFI_HII_DEFAULT_CLASS_MANUFACTURING;
// A default of this class goes before one of UEFI's manufacturing class. Limit has 70 for UEFI's
// class and 80 for this one, and its manufacturing default is 80; Mode has only UEFI's, so its 2
// is used.
constexpr uint16_t kBoardManufacturing = 0x20;

namespace store {
constexpr uint16_t kForeign = 1, kClock = 2, kNames = 3, kNameless = 4, kBuffer = 5;
// The sizes must cover the furthest question. In the foreign store Label starts at 16 and holds 8
// characters of two bytes, which ends at 32. In the clock's store the date takes bytes 0 to 3 and
// the time starts at 4.
constexpr uint16_t kForeignSize = 32, kClockSize = 8;
}  // namespace store

namespace question {
constexpr EFI_QUESTION_ID kMode = 0x101, kLevel = 0x102, kEnable = 0x103, kLimit = 0x104, kApply = 0x105,
                          kBytes = 0x201, kWords = 0x202, kLabel = 0x301, kSecret = 0x302, kDate = 0x401, kTime = 0x402,
                          kLegacy = 0x501, kSum = 0x502, kSame = 0x503, kBoardLink = 0x504, kFan = 0x106;
}  // namespace question

// The English strings of a package list, numbered as they are added.
class Strings {
 public:
  EFI_STRING_ID operator()(TextView text) {
    texts_.emplace_back(Text(text));
    // The id is the count after adding, so ids start at 1; in HII, 0 stands for no string. The
    // same text added twice gets two ids.
    return static_cast<EFI_STRING_ID>(texts_.size());
  }
  ByteVector Package() const { return sim::StringPackage{"en-US", texts_}.Serialize(); }

 private:
  std::vector<std::optional<Text>> texts_;
};

// The bytes are flags, minimum, maximum and step. Flags of 0 mean a value one byte wide, so it
// suits only questions that store a single byte.
ByteVector U8Range(uint8_t minimum, uint8_t maximum) { return {0, minimum, maximum, 1}; }
ByteVector Link(EFI_STRING_ID prompt, uint16_t form) { return Ask(kRef, {.prompt = prompt}, U16(form)); }
ByteVector Note(EFI_STRING_ID prompt) { return Op(kText, Join({U16(prompt), U16(0), U16(0)})); }

// A driver's form set as another vendor's compiler lays it out, with much that our forms compiler never emits.
ByteVector ForeignFormSet() {
  Strings s;
  const EFI_STRING_ID none = s(u"");
  // In a scope the expression comes first and what it governs follows. The checks on Level and
  // Limit sit inside a suppress-if on Mode being 0, so they count only while the mode is on. A
  // question in a store with a layout gives its offset; in the name/value and nameless stores the
  // same field holds the id of the string that names the value. The offsets here must agree with
  // the bytes that the tests compare after a save.
  const ByteVector ifr = FormSet(
      kFormSetGuid, s(u"Foreign Setup"), none, kPlatformSetupFormSetGuid,
      {DefaultStore(s(u"Standard"), kUefiStandard),
       VarStoreEfi(store::kForeign, kStoreGuid, kAttributes, store::kForeignSize, "Foreign"),
       VarStoreEfi(store::kClock, kStoreGuid, kAttributes, store::kClockSize, "ForeignClock"),
       VarStore(store::kBuffer, kStoreGuid, 4, "ForeignBuffer"), VarStoreNameValue(store::kNames, kStoreGuid),
       VarStoreEfiNameless(store::kNameless, kStoreGuid, kAttributes),
       Op(kGuid, Join({GuidBytes(kVendorGuid), {1, 2, 3}})),
       Form(1, s(u"Foreign Main"),
            {Scope(Ask(kOneOf, {s(u"Mode"), none, question::kMode, store::kForeign, 0, EFI_IFR_FLAG_CALLBACK},
                       U8Range(0, 2)),
                   {Option(s(u"Off"), 0), Option(s(u"Eco"), 1, EFI_IFR_OPTION_DEFAULT), Option(s(u"Turbo"), 2),
                    Default(kUefiManufacturing, IfrType::kUint8, {2})}),
             Scope(Ask(kOneOf, {s(u"Level"), none, question::kLevel, store::kForeign, 1}, U8Range(0, 2)),
                   {Option(s(u"Low"), 0), Option(s(u"Mid"), 1), Option(s(u"High"), 2),
                    Scope(Op(kSuppressIf),
                          {EqIdVal(question::kMode, 0),
                           Check(kInconsistentIf, s(u"Mid needs the mode off"), {Op(kThis), Uint8(1), Op(kEqual)}),
                           Check(kInconsistentIf, s(u"High needs the mode off"), {Op(kThis), Uint8(2), Op(kEqual)})})}),
             Ask(kCheckbox, {s(u"Enable"), none, question::kEnable, store::kForeign, 2}, {EFI_IFR_CHECKBOX_DEFAULT}),
             Scope(Ask(kOneOf, {s(u"Fan"), none, question::kFan, store::kBuffer, 0}, U8Range(0, 1)),
                   {Option(s(u"Quiet"), 0, EFI_IFR_OPTION_DEFAULT), Option(s(u"Loud"), 1)}),
             Scope(Op(kGrayOutIf),
                   {EqIdVal(question::kEnable, 0),
                    Scope(Ask(kNumeric, {s(u"Limit"), none, question::kLimit, store::kForeign, 3}, U8Range(10, 100)),
                          {Default(kUefiStandard, IfrType::kUint8, {50}),
                           Default(kUefiManufacturing, IfrType::kUint8, {70}),
                           Default(kBoardManufacturing, IfrType::kUint8, {80}),
                           Scope(Op(kSuppressIf),
                                 {EqIdVal(question::kMode, 0), Check(kNoSubmitIf, s(u"Over 90 is too hot"),
                                                                     {Op(kThis), Uint8(90), Op(kGreaterThan)})})})}),
             Scope(Op(kSuppressIf),
                   {EqIdValList(question::kMode, {0, 1}),
                    Scope(Op(kDisableIf), {Op(kFalse), Scope(Op(kGrayOutIf), {Op(kTrue), Note(s(u"Turbo is on"))})})}),
             Ask(kAction, {s(u"Apply"), none, question::kApply, 0, 0, EFI_IFR_FLAG_CALLBACK}, U16(0)),
             Link(s(u"Lists"), 2), Link(s(u"Texts"), 3), Link(s(u"Clock"), 4), Link(s(u"Extras"), 5)}),
       Form(2, s(u"Lists"),
            {Scope(Ask(kOrderedList, {s(u"Bytes"), none, question::kBytes, store::kForeign, 4}, {4, 0}),
                   {Option(s(u"One"), 1), Option(s(u"Two"), 2), Option(s(u"Three"), 3), Option(s(u"Four"), 4),
                    Default(kUefiStandard, IfrType::kBuffer, {4, 3, 2, 1})}),
             Scope(Ask(kOrderedList, {s(u"Words"), none, question::kWords, store::kForeign, 8}, {3, 0}),
                   {Option16(s(u"Red"), 0x100), Option16(s(u"Green"), 0x200), Option16(s(u"Blue"), 0x300),
                    Default(kUefiStandard, IfrType::kBuffer, Join({U16(0x300), U16(0x100), U16(0x200)}))})}),
       Form(3, s(u"Texts"),
            {Ask(kString, {s(u"Label"), none, question::kLabel, store::kForeign, 16}, {0, 8, 0}),
             Ask(kPassword, {s(u"Secret"), none, question::kSecret, store::kNames, s(u"ForeignSecret")},
                 Join({U16(0), U16(8)}))}),
       Form(4, s(u"Clock"),
            {Ask(kDate, {s(u"Date"), none, question::kDate, store::kClock, 0}, {EFI_QF_STORAGE_NORMAL}),
             Scope(Ask(kTime, {s(u"Time"), none, question::kTime, store::kClock, 4}, {EFI_QF_STORAGE_NORMAL}),
                   {Op(kRefresh, {1})})}),
       // A condition around a whole form, which does not hold.
       Scope(
           Op(kSuppressIf),
           {Op(kFalse),
            Form(5, s(u"Extras"),
                 {Scope(Op(kRule, {1}), {EqIdVal(question::kEnable, 1)}),
                  Scope(Op(kSuppressIf),
                        {RuleRef(1), Op(kNot),
                         Ask(kCheckbox, {s(u"Legacy"), none, question::kLegacy, store::kNameless, s(u"ForeignLegacy")},
                             {0})}),
                  Scope(Ask(kNumeric, {s(u"Sum"), none, question::kSum, store::kForeign, 14}, U8Range(0, 255)),
                        {DefaultBy(kUefiStandard, {Uint8(3), Uint8(4), Op(kAdd)}),
                         Scope(Op(kWarningIf, Join({U16(s(u"Large")), {0}})),
                               {Op(kThis), Uint8(200), Op(kGreaterThan)})}),
                  Scope(Op(kGrayOutIf),
                        {EqIdId(question::kLevel, question::kMode),
                         Scope(Ask(kNumeric, {s(u"Same"), none, question::kSame, store::kForeign, 15}, U8Range(0, 9)),
                               {Op(kLocked)})}),
                  Scope(Op(kSuppressIf),
                        {QuestionRef1(question::kMode),
                         Scope(Op(kMap), {Uint8(0), Op(kFalse), Uint8(1), Op(kTrue), Uint8(2), Op(kTrue)}),
                         Note(s(u"Mode is off"))}),
                  Scope(Op(kSuppressIf), {Uint16(question::kEnable), QuestionRef3(kFormSetGuid), Uint8(0), Op(kEqual),
                                          Note(s(u"Enabled elsewhere"))}),
                  Ask(kRef, {.prompt = s(u"Board main"), .id = question::kBoardLink},
                      Join({U16(board::main_forms::form::kMain), U16(0), GuidBytes(board::main_forms::kFormSetGuid)})),
                  Op(kModalTag)})})});
  // The strings are packed only now, when building the forms has added every one of them; packed
  // earlier, the forms would refer to ids that the package lacks.
  return sim::MakePackageList(kFormSetGuid, {sim::MakePackage(HiiPackageType::kForms, ifr), s.Package()});
}

class ForeignForms : public SetupTest {
 protected:
  static constexpr Variable kForeign{u"Foreign", kStoreGuid};
  static constexpr Variable kClockStore{u"ForeignClock", kStoreGuid};
  static constexpr Variable kLegacyStore{u"ForeignLegacy", kStoreGuid};

  void Open() {
    // Setup is entered before the card is attached, so the form set arrives while setup is already
    // running. The first test calls this again after its reset, which attaches and publishes the
    // card anew for that start.
    EnterSetup();
    machine().Attach<board::VariableFormSet>();
    ASSERT_EQ(machine().Call([&] { return card().Publish(ForeignFormSet()); }), EFI_SUCCESS);
    machine().Call([&] {
      card().OnQuestion(question::kMode, [this](BrowserAction action, EFI_IFR_TYPE_VALUE*, BrowserActionRequest*) {
        return Heard(action, question::kMode);
      });
      card().OnQuestion(question::kApply, [this](BrowserAction action, EFI_IFR_TYPE_VALUE*, BrowserActionRequest*) {
        return Heard(action, question::kApply);
      });
    });
    Click("Advanced");
    Choose("Foreign Setup");
  }

  // Changes are taken. The mode's driver reads its store through the browser meanwhile, as drivers do.
  EFI_STATUS Heard(BrowserAction action, EFI_QUESTION_ID id) {
    // The browser also calls drivers for other reasons, such as opening a form or fetching a
    // value. Those are turned down and not recorded, so heard_ can be compared exactly.
    if (action != BrowserAction::kChanging && action != BrowserAction::kChanged) return EFI_UNSUPPORTED;
    heard_.push_back({action, id, card().last_type()});
    if (id == question::kMode && action == BrowserAction::kChanged) {
      auto* browser = LocateProtocol<EFI_FORM_BROWSER2_PROTOCOL>();
      size_t size = 0;
      // The first call passes no buffer, just to learn the size in bytes, and is expected to fail
      // with EFI_BUFFER_TOO_SMALL. Only then does the second call fetch the text. On any other
      // answer browser_read_ keeps its initial EFI_NOT_STARTED, which the test's check for success
      // catches.
      const EFI_STATUS asked = browser->BrowserCallback(browser, &size, nullptr, true, &kStoreGuid, u"ForeignBuffer");
      Text results(size / sizeof(char16_t), u'\0');
      if (asked == EFI_BUFFER_TOO_SMALL) {
        browser_read_ = browser->BrowserCallback(browser, &size, results.data(), true, &kStoreGuid, u"ForeignBuffer");
      }
      browser_results_ = Narrow(results.c_str());
    }
    return EFI_SUCCESS;
  }

  board::VariableFormSet& card() { return machine().Get<board::VariableFormSet>(); }
  const engine::Control& Question(EFI_QUESTION_ID id) {
    for (const engine::Page& page : driver().engine.tables.pages()) {
      // Question ids are unique only within one form set, so pages of other handles are passed
      // over; a board question with the same number could be returned otherwise.
      if (page.handle != card().hii_handle()) continue;
      const auto position = driver().engine.tables.FindControlOnPage(page.index, id);
      if (position) return *page.controls[*position];
    }
    throw std::logic_error("there is no question " + std::to_string(id));
  }
  // The condition of a control after the question, such as a check that it holds.
  Condition ConditionAfter(EFI_QUESTION_ID id, size_t distance = 1) {
    const engine::Control& question = Question(id);
    const auto& controls = driver().engine.tables.pages()[question.page].controls;
    // The control is found by its address, not by its id, and the distance counts controls in page
    // order. Behind Level come its two checks, Mid at 1 and High at 2. The caller must know that
    // so many controls follow, as the end of the page is not tested.
    const auto at = std::ranges::find(controls, &question, [](const auto& control) { return control.get(); });
    return machine().Call([&] { return driver().engine.conditions.EvaluateControlCondition(**(at + distance)); });
  }
  // Changes the engine's copy of the store without going through a row. The driver must not hear
  // of it: the first test sets Mode this way and later expects exactly two calls, both from the
  // change made by keys.
  void SetInCache(EFI_QUESTION_ID id, uint8_t value) {
    const engine::Control& question = Question(id);
    EXPECT_EQ(machine().Call([&] {
      return driver().engine.values.WriteCachedBytes(question.variable, engine::GetVarStoreOffset(question),
                                                     BytesOf(value));
    }),
              EFI_SUCCESS);
  }

  struct Call {
    BrowserAction action;
    EFI_QUESTION_ID question;
    IfrType type;
    bool operator==(const Call&) const = default;
  };
  std::vector<Call> heard_;
  EFI_STATUS browser_read_ = EFI_NOT_STARTED;
  std::string browser_results_;
};

TEST_F(ForeignForms, AreWalkedLoadedCheckedSavedAndReadBack) {
  using namespace question;
  Open();

  // Loaded, with the store still absent: the standard defaults, and conditions that follow the values.
  EXPECT_EQ(ValueOf("Mode"), "Eco");
  EXPECT_EQ(ValueOf("Limit"), "50");
  EXPECT_THAT(Texts(), Not(Contains("Turbo is on")));
  const engine::Control& limit = Question(kLimit);
  EXPECT_EQ(limit.manufacturing_default, ByteVector{80});
  EXPECT_EQ(Question(kMode).manufacturing_default, ByteVector{2});
  // This link names the board's main form by form set GUID and form id, so it gets a page only if
  // links are resolved across form sets.
  EXPECT_NE(Question(kBoardLink).destination_page, engine::kNoPage);

  // A check inside a condition that does not hold still judges its question; one that holds hides it. Each of the
  // two checks in one condition judges by its own expression.
  const struct {
    uint8_t mode, level;
    Condition mid, high;
  } checks[] = {{1, 0, Condition::kNone, Condition::kNone},
                {1, 1, Condition::kInconsistent, Condition::kNone},
                {1, 2, Condition::kNone, Condition::kInconsistent},
                {0, 2, Condition::kSuppressed, Condition::kSuppressed}};
  // With mode 1 the suppress-if around the checks does not hold, so level 1 trips only the Mid
  // check and level 2 only the High check. With mode 0 it holds, and both report suppressed,
  // although level 2 would make the High expression true.
  for (const auto& row : checks) {
    SetInCache(kMode, row.mode);
    SetInCache(kLevel, row.level);
    EXPECT_EQ(ConditionAfter(kLevel, 1), row.mid) << int{row.mode} << " " << int{row.level};
    EXPECT_EQ(ConditionAfter(kLevel, 2), row.high) << int{row.mode} << " " << int{row.level};
  }
  // Back to Eco and Low, from which the key presses below count their steps.
  SetInCache(kMode, 1);
  SetInCache(kLevel, 0);

  // The mode's driver hears of the change and reads the store through the browser meanwhile.
  Choose("Mode");
  Press({SCAN_DOWN});
  Type(u"\r");
  EXPECT_EQ(ValueOf("Mode"), "Turbo");
  EXPECT_THAT(heard_, ElementsAre(Call{BrowserAction::kChanging, kMode, IfrType::kUint8},
                                  Call{BrowserAction::kChanged, kMode, IfrType::kUint8}));
  EXPECT_EQ(browser_read_, EFI_SUCCESS);
  EXPECT_THAT(browser_results_, testing::HasSubstr("VALUE="));
  // The note is suppressed for modes 0 and 1, and the mode is now 2. The disable-if around it is
  // false, and the gray-out-if that always holds greys the text without hiding it.
  EXPECT_THAT(Texts(), Contains("Turbo is on"));

  // The form calls Mid inconsistent with Turbo: the message box says why and the old value stays.
  Choose("Level");
  Press({SCAN_DOWN});
  Type(u"\r");
  EXPECT_THAT(Texts(), Contains("Value not accepted"));
  EXPECT_THAT(Texts(), Contains("Level: Mid needs the mode off"));
  Type(u"\r");
  EXPECT_EQ(ValueOf("Level"), "Low");
  // The second check of the same condition refuses with its own message.
  Choose("Level");
  // Two steps down from Low, past Mid to High. Had the refusal above left Mid behind, the same
  // keys would not start from Low.
  Press({SCAN_DOWN});
  Press({SCAN_DOWN});
  Type(u"\r");
  EXPECT_THAT(Texts(), Contains("Level: High needs the mode off"));
  EXPECT_THAT(Texts(), Not(Contains("Level: Mid needs the mode off")));
  Type(u"\r");
  EXPECT_EQ(ValueOf("Level"), "Low");

  // An action is called with UEFI's type for actions.
  heard_.clear();
  Choose("Apply");
  ASSERT_FALSE(heard_.empty());
  EXPECT_EQ(heard_[0], (Call{BrowserAction::kChanging, kApply, IfrType::kAction}));

  // A save is refused while the limit is too high, with the question named.
  FocusRow("Limit");
  // 95 lies within the range of 10 to 100, so the row takes it. The no-submit check for values
  // above 90 speaks up only at the save, and it counts because the mode is not 0.
  Type(u"95\r");
  Press({SCAN_F10});
  Type(u"\r");
  EXPECT_THAT(Texts(), Contains("Submit error"));
  EXPECT_THAT(Texts(), Contains("Limit: Over 90 is too hot"));
  Type(u"\r");
  FocusRow("Limit");
  Type(u"60\r");

  Choose("Lists");
  EXPECT_EQ(ValueOf("Bytes #1"), "Four");
  EXPECT_EQ(ValueOf("Words #1"), "Blue");
  // The default order is Blue, Red, Green, and the choices are listed as Red, Green, Blue. One
  // step up from Blue picks Green for the first place; Green and Blue change places, which gives
  // Green, Red, Blue.
  Choose("Words #1");
  Press({SCAN_UP});
  Type(u"\r");
  EXPECT_EQ(ValueOf("Words #3"), "Blue");
  Press({SCAN_ESC});

  // The clock's store is absent and has no defaults: a date edited in it is saved in a variable of its full size.
  const engine::Control& date = Question(question::kDate);
  // Four bytes of the date, the year first with its low byte in front, then month and day. The
  // time's half of the store is never written, so the saved variable must hold zeros there.
  EXPECT_EQ(machine().Call([&] {
    return driver().engine.values.WriteCachedBytes(date.variable, 0, ByteVector{0xEA, 0x07, 5, 17});
  }),
            EFI_SUCCESS);

  Choose("Extras");
  // Enable is on by default, so rule 1 holds and its negation does not suppress Legacy. The map
  // turns mode 2 into true, which hides the note that the mode is off. The last note would be
  // suppressed only if Enable, looked up through the form set's GUID, were 0.
  EXPECT_THAT(Texts(), Contains("Legacy"));
  EXPECT_THAT(Texts(), Not(Contains("Mode is off")));
  EXPECT_THAT(Texts(), Contains("Enabled elsewhere"));
  FocusRow("Legacy");
  Type(u"\r");
  Press({SCAN_ESC});

  Press({SCAN_F10});
  Type(u"\r");
  ASSERT_TRUE(machine().reset_type());
  const ByteVector saved = machine().variables().Get(kForeign).value();
  ASSERT_EQ(saved.size(), store::kForeignSize);
  // By offset: mode 2, level 0, enable 1, limit 60, then the bytes 4, 3, 2, 1. The words follow
  // with their low bytes first, so 0, 2, 0, 1, 0, 3 reads as 0x200, 0x100, 0x300: Green, Red,
  // Blue.
  EXPECT_THAT(ByteVector(saved.begin(), saved.begin() + 14), ElementsAre(2, 0, 1, 60, 4, 3, 2, 1, 0, 2, 0, 1, 0, 3));
  EXPECT_EQ(machine().variables().Get(kClockStore), (ByteVector{0xEA, 0x07, 5, 17, 0, 0, 0, 0}));
  // The nameless store has only a GUID and attributes. The variable's name comes from the
  // question, and its one byte is the checkbox that was switched on.
  EXPECT_EQ(machine().variables().Get(kLegacyStore), ByteVector{1});

  // What was saved comes back after the restart.
  heard_.clear();
  Open();
  EXPECT_EQ(ValueOf("Mode"), "Turbo");
  EXPECT_EQ(ValueOf("Limit"), "60");
  EXPECT_THAT(Texts(), Contains("Turbo is on"));
}

// Some drivers take and give a form's buffer store under a name of their own, as the platform's driver does for its
// resolution form: the buffer store's driver here answers for it only as "FanState", and tells that name when it is
// asked for all that it holds.
class RenamedStore {
 public:
  // The protocol is copied before its two functions are replaced, so the originals stay callable
  // and the destructor can put them back. The protocol must outlive this object.
  explicit RenamedStore(EFI_HII_CONFIG_ACCESS_PROTOCOL& access) : access_(access), original_(access) {
    instance_ = this;
    access.ExtractConfig = Extract;
    access.RouteConfig = Route;
  }
  ~RenamedStore() {
    access_ = original_;
    instance_ = nullptr;
  }
  // A copy's destructor would put the old functions back and clear instance_ while the first
  // object is still in use.
  RenamedStore(const RenamedStore&) = delete;
  RenamedStore& operator=(const RenamedStore&) = delete;

 private:
  // Config strings spell a name as four hex digits for each character, so "Fan" becomes
  // 00460061006e.
  static Text Hex(TextView name) {
    Text digits;
    for (const char16_t character : name) digits += Format(u"%04x", uint32_t{character});
    return digits;
  }
  // Replaces the first occurrence and tells whether there was one. With an empty replacement it
  // serves as a test for the name: the text is spoiled by a hit, and the callers then return
  // without using it.
  static bool Swap(Text& text, TextView from, TextView to) {
    const size_t at = text.find(Hex(from));
    if (at != Text::npos) text.replace(at, Hex(from).size(), Hex(to));
    return at != Text::npos;
  }
  static EFI_STATUS EFIAPI Extract(EFI_HII_CONFIG_ACCESS_PROTOCOL* self, const char16_t* request,
                                   const char16_t** progress, char16_t** results) {
    RenamedStore& store = *instance_;
    // A null request asks for all that the store holds, which is its four bytes. It is put
    // together from the header kept from the last refused request, which still has the name that
    // the original driver knows, so a refused request has to come first.
    Text asked = request ? Text(request) : store.form_header_ + u"&OFFSET=0&WIDTH=4";
    if (request && Swap(asked, u"ForeignBuffer", u"")) {
      store.form_header_ = Text(request).substr(0, Text(request).find(u"&OFFSET"));
      return EFI_NOT_FOUND;
    }
    if (request && !Swap(asked, u"FanState", u"ForeignBuffer"))
      return store.original_.ExtractConfig(self, request, progress, results);
    const EFI_STATUS status = store.original_.ExtractConfig(self, asked.c_str(), progress, results);
    if (EFI_ERROR(status)) return status;
    Text answer(*results);
    // The original driver's answer lies in pool memory. It is released after the copy, and the
    // caller gets a new pool string with the other name in it.
    EXPECT_EQ(BootServices().FreePool(*results), EFI_SUCCESS);
    Swap(answer, u"ForeignBuffer", u"FanState");
    *results = CopyTextToPool(answer);
    return EFI_SUCCESS;
  }
  static EFI_STATUS EFIAPI Route(EFI_HII_CONFIG_ACCESS_PROTOCOL* self, const char16_t* configuration,
                                 const char16_t** progress) {
    Text given(configuration);
    // The store's own name is refused here as in Extract, so a save gets through only under
    // "FanState". Stores with neither name go to the original driver unchanged.
    if (Swap(given, u"ForeignBuffer", u"")) return EFI_NOT_FOUND;
    if (!Swap(given, u"FanState", u"ForeignBuffer"))
      return instance_->original_.RouteConfig(self, configuration, progress);
    return instance_->original_.RouteConfig(self, given.c_str(), progress);
  }

  // The protocol's functions are static and get no pointer to this object, so they find it here.
  // Hence only one may exist at a time.
  static inline RenamedStore* instance_ = nullptr;
  EFI_HII_CONFIG_ACCESS_PROTOCOL& access_;
  const EFI_HII_CONFIG_ACCESS_PROTOCOL original_;
  Text form_header_;
};

TEST_F(ForeignForms, AStoreThatItsDriverKeepsUnderAnotherNameIsSavedThereAndItsActionsAreHeardWhenChanged) {
  static constexpr Variable kBufferStore{u"ForeignBuffer", kStoreGuid};
  // Stored before the form set is published, so that Fan starts at Loud, which is 1, and not at
  // its default Quiet.
  machine().variables().Set(kBufferStore, ByteVector{1, 0, 0, 0});
  Open();
  auto* access = machine().Call([&] {
    auto& database = *LocateProtocol<EFI_HII_DATABASE_PROTOCOL>();
    EFI_HANDLE handle = nullptr;
    EXPECT_EQ(database.GetPackageListHandle(&database, card().hii_handle(), &handle), EFI_SUCCESS);
    return HandleProtocol<EFI_HII_CONFIG_ACCESS_PROTOCOL>(handle);
  });
  ASSERT_NE(access, nullptr);
  const RenamedStore renamed(*access);
  // That driver acts on its actions when they have changed, and does not take CHANGING for them.
  machine().Call([&] {
    card().OnQuestion(question::kApply, [this](BrowserAction action, EFI_IFR_TYPE_VALUE*, BrowserActionRequest*) {
      heard_.push_back({action, question::kApply, card().last_type()});
      // This replaces the handler from Open, which takes both actions. An unsupported CHANGING
      // must not end the matter: CHANGED still has to follow.
      return action == BrowserAction::kChanged ? EFI_SUCCESS : EFI_UNSUPPORTED;
    });
  });
  Choose("Apply");
  EXPECT_THAT(heard_, ElementsAre(Call{BrowserAction::kChanging, question::kApply, IfrType::kAction},
                                  Call{BrowserAction::kChanged, question::kApply, IfrType::kAction}));

  EXPECT_EQ(ValueOf("Fan"), "Loud");
  Choose("Fan");
  Press({SCAN_UP});
  Type(u"\r");
  EXPECT_EQ(ValueOf("Fan"), "Quiet");
  FocusRow("Limit");
  Type(u"60\r");
  Press({SCAN_F10});
  Type(u"\r");
  // The save went through, and setup resets.
  ASSERT_TRUE(machine().reset_type()) << testing::PrintToString(Texts());
  EXPECT_EQ(machine().variables().Get(kForeign).value().at(3), 60);
  // Quiet is 0, so the change came through under the other name into the variable that held 1 at
  // the start. Limit, in a store that was not renamed, is saved along with it.
  EXPECT_EQ(machine().variables().Get(kBufferStore).value().at(0), 0);
}

}  // namespace
}  // namespace vantrel::app
