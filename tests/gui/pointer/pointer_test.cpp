// The board's mouse and on-screen keyboard, through the whole runtime.

#include "board/pointer_input.h"
#include "gui/controls/edit_control.h"
#include "gui/runtime/runtime.h"
#include "platform/password_record.h"
#include "platform/protocols/post_control.h"
#include "tests/support/board_test.h"
#include "tests/support/reference_picture.h"

namespace vantrel::gui {
namespace {

// A page that notes what reaches it.
class Page final : public CViewController {
 public:
  explicit Page(CView& view) : CViewController(view) {
    view.SetSize(runtime().screen_size());
    view.SetBackgroundColour({0xFF18202A});
    view.SetAcceptsPointer(true);
  }

  void OnPointerDown(const PointerEvent&) override { ++presses; }

  int presses = 0;
};

class PointerTest : public BoardTest {
 protected:
  PointerTest() {
    // The runtime is made here for the mode that POST leaves, which the logo at its own size does not change.
    EXPECT_EQ(kPasswordRecord.WriteAs(ORLOKESH_SETUP{.QuietBoot = QuietBootMode::kLogo}), EFI_SUCCESS);
    EXPECT_EQ(StartBoard(), EFI_SUCCESS);
    // As setup does before its loop: the POST key timer would take the keyboard's keys.
    EXPECT_EQ(LocateProtocol<POST_CONTROL_PROTOCOL>()->StopPostTimer(), EFI_SUCCESS);
    LoopHooks hooks;
    hooks.map_key = [this](const KEY_CODE_DATA& key) {
      typed_ += key.UnicodeChar;
      return MapKeyToAction(key);
    };
    runtime_ = *CRuntime::Create(*LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>(), hooks);
    runtime_->AttachPointer(*LocateProtocol<POINTER_INPUT_PROTOCOL>());
    page_ = &runtime_->content().Add<Page>();
  }

  void Report(Point at, PointerCode code = PointerCode::kNone) {
    board().Find<board::PointerInput>()->Report(at, code);
    machine().Call([this] {
      for (int pass = 0; pass < 4; ++pass) runtime_->events().RunSinglePass();
    });
  }
  void Click(Point at) {
    Report(at, PointerCode::kLeftButton);
    Report(at);
  }
  // The middle of a cell of the keyboard.
  static Point Key(int column, int row) { return Window().Origin() + Point{24 + 36 * column, 24 + 36 * row}; }
  static Rect Window() { return WindowOf(*LocateProtocol<MOUSE_CURSOR_PROTOCOL>()); }
  CMousePointer& mouse_pointer() { return runtime_->mouse_pointer(); }

  std::unique_ptr<CRuntime> runtime_;
  Page* page_;
  Text typed_;
};

TEST_F(PointerTest, AMoveRepaintsOnlyTheSpritesOldAndNewPlace) {
  Report({10, 10});
  machine().display().ResetCounts();
  Report({600, 400});
  EXPECT_EQ(runtime_->pointer_sprite().view().GetPosition(), (Point{600, 400}));
  EXPECT_EQ(machine().display().counts().pixels, 2 * 32 * 32);
  EXPECT_EQ(runtime_->pointer_device()->ReadPointerState().status(), EFI_NOT_READY);
}

TEST_F(PointerTest, ClicksOnTheKeyboardTypeAndReachNoView) {
  mouse_pointer().ShowKeyboard(KeyboardLayout::kFull);
  for (const Point key : {Key(0, 2), Key(2, 1), Key(2, 1), Key(2, 1), Key(14, 2)}) Click(key);
  EXPECT_EQ(typed_, u"Qqq\r");
  EXPECT_EQ(page_->presses, 0);
  EXPECT_FALSE(mouse_pointer().HitTestMouseCursor(Window().Origin() + Point{0, 9}));
  EXPECT_TRUE(mouse_pointer().HitTestMouseCursor(Window().Origin() + Point{1, 9}));

  mouse_pointer().ShowKeyboard(KeyboardLayout::kNumeric);
  const Point seven = Key(0, 0);
  Click(seven);
  mouse_pointer().HideMouseWindow();
  Click(seven);
  EXPECT_EQ(typed_, u"Qqq\r7");
  EXPECT_EQ(page_->presses, 1);
}

TEST_F(PointerTest, TheStripDragsTheKeyboardButNotOffTheScreen) {
  ASSERT_EQ(mouse_pointer().ToggleMousePointer(), EFI_SUCCESS);
  const Point strip = Window().Origin() + Point{10, -10};
  Report(strip, PointerCode::kLeftButton);
  // Straight across where the service still believes its window to be.
  Report(Key(3, 1), PointerCode::kLeftButton);
  Report({900, 200}, PointerCode::kLeftButton);
  EXPECT_TRUE(mouse_pointer().IsBeingDragged());
  Report({900, 200});
  EXPECT_EQ(Window().Right(), 1024 - 2);
  EXPECT_EQ(Window().y, 210);
  EXPECT_EQ(typed_, u"");

  runtime_->tool_tip().SetToolTipText(u"A tooltip wraps its text when that is wider than three hundred pixels.");
  runtime_->tool_tip().view().SetPosition({100, 200});
  runtime_->tool_tip().view().SetVisible(true);
  Report(Key(4, 2), PointerCode::kLeftButton);
  ExpectMatchesReference(runtime_->renderer().frame(), "screen_keyboard");

  EXPECT_EQ(mouse_pointer().ToggleMousePointer(), EFI_SUCCESS);
  EXPECT_FALSE(mouse_pointer().IsShown());
}

TEST_F(PointerTest, MovingTheKeyboardLeavesTheEntryOpenAndAClickBesideCommitsIt) {
  auto& edit = runtime_->content().Add<CEditControl>();
  edit.ApplyProperties(MakeStyle(prop::kX(100), prop::kY(600), prop::kWidth(200), prop::kHeight(32),
                                 prop::kFocusable(true), prop::kCommitOnLeave(true)));
  edit.SetValueKind(ValueKind::kText);
  edit.SetValueBuffer(TextLimits{0, 16});
  edit.BindValue(Text(u"x"));
  std::vector<Text> committed;
  edit.on_change = [&](const ControlValue& value) {
    if (const auto* text = std::get_if<Text>(&value)) committed.push_back(*text);
  };
  runtime_->focus().AddFocusable(edit.view());
  runtime_->focus().SetFocus(&edit.view());
  const auto shown = [] { return LocateProtocol<MOUSE_CURSOR_PROTOCOL>()->Enabled; };
  Click({150, 616});
  ASSERT_TRUE(shown());
  for (const char16_t character : TextView(u"QW")) {
    machine().Type({&character, 1});
    Report(Window().Origin() - Point{0, 100});
  }
  ASSERT_EQ(edit.GetEntry(), u"QW");

  const Point strip = Window().Origin() + Point{10, -10};
  Report(strip, PointerCode::kLeftButton);
  Report(strip + Point{0, -200}, PointerCode::kLeftButton);
  Report(strip + Point{0, -200});
  EXPECT_TRUE(shown());
  EXPECT_EQ(edit.GetEntry(), u"QW");
  EXPECT_TRUE(committed.empty());

  Click({900, 740});
  EXPECT_FALSE(shown());
  EXPECT_THAT(committed, testing::ElementsAre(u"QW"));
}

TEST_F(PointerTest, TheServiceCannotBltOutsideItsWindow) {
  static EFI_GRAPHICS_OUTPUT_PROTOCOL* output;
  static decltype(MOUSE_CURSOR_PROTOCOL::SetOutput) set_output;
  struct Spy {
    static EFI_STATUS EFIAPI SetOutput(MOUSE_CURSOR_PROTOCOL* self, EFI_GRAPHICS_OUTPUT_PROTOCOL* given,
                                       uint32_t flag) {
      return set_output(self, output = given, flag);
    }
  };
  set_output = std::exchange(LocateProtocol<MOUSE_CURSOR_PROTOCOL>()->SetOutput, &Spy::SetOutput);
  mouse_pointer().ShowKeyboard(KeyboardLayout::kNumeric);
  const Rect window = Window();
  std::vector<EFI_GRAPHICS_OUTPUT_BLT_PIXEL> pixels(4, {1, 2, 3, 0});
  const auto blt = [&](EFI_GRAPHICS_OUTPUT_BLT_OPERATION operation, int x, int y) {
    return output->Blt(output, pixels.data(), operation, x, y, x, y, 2, 2, 0);
  };

  for (const auto operation : {EfiBltBufferToVideo, EfiBltVideoToBltBuffer}) {
    EXPECT_EQ(blt(operation, window.x - 1, window.y), EFI_INVALID_PARAMETER);
    EXPECT_EQ(blt(operation, window.x, window.Bottom() - 1), EFI_INVALID_PARAMETER);
  }
  EXPECT_EQ(blt(EfiBltBufferToVideo, window.x, window.y), EFI_SUCCESS);
  EXPECT_EQ(blt(EfiBltVideoToBltBuffer, window.x + 1, window.y), EFI_SUCCESS);
  EXPECT_EQ(pixels[2].Red, 3);
  EXPECT_EQ(pixels[3].Red, 0x0F);

  runtime_.reset();
  EXPECT_EQ(output, nullptr);
}

}  // namespace
}  // namespace vantrel::gui
