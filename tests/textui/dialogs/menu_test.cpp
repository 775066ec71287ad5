#include "textui/dialogs/menu.h"

#include "platform/format.h"
#include "tests/textui/dialogs/dialog_test.h"

namespace vantrel::textui {
namespace {

using enum ListItemKind;

class MenuTest : public DialogTest {
 protected:
  LIST_ITEM Item(const Text& text, ListItemKind kind = kNormal, char16_t hot_key = 0) {
    return {.StringId = AddString(text), .HotKey = {SCAN_NULL, hot_key}, .Kind = kind};
  }
  void OpenMenu(uint16_t selection, EFI_STRING_ID title = 0, EFI_STRING_ID legend = 0) {
    selection_ = selection;
    Open([=, this] { return TextShowMenu(ui(), nullptr, title, legend, items_.data(), items_.size(), &selection_); });
  }

  static constexpr LIST_ITEM kSeparator{};
  std::vector<LIST_ITEM> items_;
  uint16_t selection_ = 0;
};

TEST_F(MenuTest, HasATitleBarSeparatorsAndALegend) {
  items_ = {Item(u"One"), kSeparator, Item(u"Never shown, so it takes no room", kHidden), Item(u"Two")};
  OpenMenu(2, AddString(u"Pick"), AddString(u"Up\nDown"));
  EXPECT_EQ(Popup(),
            "┌─────────────┐\n"
            "│    Pick     │\n"
            "├─────────────┤\n"
            "│ One         │\n"
            "├─────────────┤\n"
            "│ Two         │\n"
            "├─────────────┤\n"
            "│     Up      │\n"
            "│    Down     │\n"
            "└─────────────┘\n");
  EXPECT_EQ(Highlighted(), "One");
  Press({SCAN_DOWN, SCAN_ESC});
  EXPECT_EQ(result(), EFI_ABORTED);
  EXPECT_EQ(selection_, 3);
  EXPECT_TRUE(ScreenIsRestored());
}

TEST_F(MenuTest, ALongEntryIsCutToOneRowWithAnEllipsis) {
  items_ = {Item(Text(600, u'x')), Item(u"Two")};
  OpenMenu(0);
  EXPECT_THAT(Highlighted(), testing::EndsWith("xx..."));
  EXPECT_TRUE(screen().Shows("Two"));
  Press({SCAN_ESC});
  EXPECT_EQ(result(), EFI_ABORTED);
}

TEST_F(MenuTest, LongMenuScrollsWrapsAndReturnsTheCallersIndex) {
  items_ = {Item(u"hidden", kHidden), kSeparator};
  for (int i = 2; i < 30; ++i)
    items_.push_back(Item(Format(u"Entry %02d", i), i == 3 || i == 28 ? kDisabled : kNormal));
  items_.push_back(kSeparator);
  items_[27].StringId = items_[2].StringId;
  items_[22].HotKey = {SCAN_NULL, u'j'};

  OpenMenu(4);
  EXPECT_EQ(Highlighted(), "Entry 04");
  EXPECT_TRUE(screen().Shows("Entry 19 ▼"));
  Press({SCAN_UP});
  EXPECT_EQ(Highlighted(), "Entry 02");
  Press({SCAN_UP});
  EXPECT_EQ(Highlighted(), "Entry 29");
  EXPECT_TRUE(screen().Shows("Entry 11 ▲"));
  Press({SCAN_DOWN});
  EXPECT_TRUE(screen().Shows("Entry 02 ▲"));
  Press({SCAN_UP, SCAN_UP, u'\r'});
  EXPECT_EQ(result(), EFI_SUCCESS);
  EXPECT_EQ(selection_, 27);
  EXPECT_TRUE(ScreenIsRestored());

  OpenMenu(19);
  Press({SCAN_DOWN});
  EXPECT_TRUE(screen().Shows("Entry 20 ▼"));
  Press({u'j'});
  EXPECT_EQ(result(), EFI_SUCCESS);
  EXPECT_EQ(selection_, 22);
}

TEST_F(MenuTest, WithAnExitKeyOnlyThatLeavesIt) {
  items_ = {Item(u"", kExitKey, u'q'), Item(u"Off", kDisabled, u'd'), Item(u"Also off", kDisabled)};
  OpenMenu(500);
  Press({SCAN_DOWN, SCAN_UP, u'\r', u'd', SCAN_ESC});
  EXPECT_FALSE(result());
  Press({u'q'});
  EXPECT_EQ(result(), EFI_ABORTED);
  EXPECT_EQ(selection_, 1);

  items_ = {Item(u"", kExitKey, u'q'), {.StringId = 1}};
  OpenMenu(0);
  EXPECT_EQ(result(), EFI_UNSUPPORTED);
}

TEST_F(MenuTest, CallbackMayReplaceTheEntries) {
  struct Change {
    std::vector<LIST_ITEM> items;
    uint16_t chosen = 99;
  } change{{Item(u"Gone", kDisabled), Item(u"New")}};
  items_ = {Item(u"", kHidden, u'r'), Item(u"A long old entry"), Item(u"Second"), Item(u"Third")};
  items_[0].UserData = reinterpret_cast<uint64_t>(&change);
  struct Callbacks {
    static void EFIAPI Replace(uint64_t data, POST_MENU* menu, uint16_t* index, void*) {
      auto& change = *reinterpret_cast<Change*>(data);
      change.chosen = *index;
      *menu = {change.items.data(), 2};
    }
  };
  items_[0].Callback = Callbacks::Replace;

  OpenMenu(3);
  Press({u'r'});
  EXPECT_EQ(change.chosen, 0);
  EXPECT_EQ(Popup(), "┌──────┐\n│ Gone │\n│ New  │\n└──────┘\n");
  Press({u'\r'});
  EXPECT_EQ(result(), EFI_SUCCESS);
  EXPECT_EQ(selection_, 1);
  EXPECT_TRUE(ScreenIsRestored());
}

TEST_F(MenuTest, AfterAChangeAHiddenEntryUnderTheCursorEndsTheMenuUnlessItDoesSomething) {
  struct Callbacks {
    static void EFIAPI Hide(uint64_t data, POST_MENU* menu, uint16_t*, void*) {
      *menu = {reinterpret_cast<LIST_ITEM*>(data), 1};
    }
    static void EFIAPI Nothing(uint64_t, POST_MENU*, uint16_t*, void*) {}
  };
  for (const bool does_something : {false, true}) {
    SCOPED_TRACE(does_something);
    LIST_ITEM hidden = Item(u"", kHidden, u'h');
    if (does_something) hidden.Callback = Callbacks::Nothing;
    items_ = {Item(u"Hide all")};
    items_[0].Callback = Callbacks::Hide;
    items_[0].UserData = reinterpret_cast<uint64_t>(&hidden);
    OpenMenu(0);
    Press({u'\r'});
    EXPECT_EQ(result(), does_something ? std::nullopt : std::optional(EFI_SUCCESS));
    if (does_something) {
      Press({u'h'});
      EXPECT_FALSE(result());
      Press({SCAN_ESC});
      EXPECT_EQ(result(), EFI_ABORTED);
    }
  }
}

}  // namespace
}  // namespace vantrel::textui
