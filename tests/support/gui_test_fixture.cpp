// GuiTest. The file has no name of the form *_test.cpp, because those hold tests.

#include <algorithm>

#include "platform/protocol.h"
#include "tests/support/gui_test.h"
#include "tests/support/host_file.h"
#include "tests/support/reference_picture.h"

namespace vantrel::gui {

Result<PointerState> GuiTest::ScriptedPointer::ReadPointerState() {
  if (reports.empty()) return EFI_NOT_READY;
  const PointerState state = reports.front();
  reports.pop_front();
  return state;
}

GuiTest::GuiTest(Size screen) : volume_(ReadHostFile("board.fv")) {
  machine_.AllowLeaks();
  machine_.display().SetModes({{static_cast<uint32_t>(screen.width), static_cast<uint32_t>(screen.height)}});
  machine_.Call([this] {
    board_ = new board::Board(machine_.image_handle(), volume_, [](std::string_view) {});
    EXPECT_EQ(board_->Prepare(), EFI_SUCCESS);
    auto& output = *LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>();
    runtime_ = *CRuntime::Create(output, {.after_input = [this] { RunAction(); }});
  });
  runtime_->events().SetPointerSource(&pointer_);
  machine_.Start([this] { runtime_->events().RunMainLoop(); });
  Settle();
}

GuiTest::~GuiTest() {
  EXPECT_TRUE(machine_.RunUntil([this] {
    runtime_->events().ExitModalLoop();
    runtime_->events().ExitMainLoop();
    return machine_.state() != sim::RunState::kRunning;
  }));
}

CView& GuiTest::AddBox(CView& parent, const Rect& frame, Color colour) {
  CView& box = parent.AddChild();
  box.SetFrame(frame);
  box.SetBackgroundColour(colour);
  parent.NotifyChildAdded(box);
  return box;
}

void GuiTest::RunPasses(size_t count) {
  const size_t goal = machine_.keyboard().empty_reads() + count;
  EXPECT_TRUE(machine_.RunUntil(
      [&] { return machine_.keyboard().empty_reads() >= goal || machine_.state() != sim::RunState::kRunning; }));
}

void GuiTest::Settle() {
  // The pass that is under way, one for the input, one for its deferred calls and one to paint.
  RunPasses(4 + pointer_.reports.size());
}

void GuiTest::FinishAnimations() {
  EXPECT_TRUE(machine_.RunUntil([this] { return !runtime_->animations().IsActive(); }));
  Settle();
}

void GuiTest::InLoop(std::function<void()> action) {
  action_ = std::move(action);
  Settle();
}

void GuiTest::RunAction() {
  if (action_) std::exchange(action_, nullptr)();
}

void GuiTest::Press(sim::Key key) {
  machine_.Press(key);
  Settle();
}

void GuiTest::Type(TextView text) {
  for (const char16_t character : text) Press(character);
}

void GuiTest::Report(Point position, PointerButton button) {
  pointer_.reports.push_back({position, button});
  Settle();
}

void GuiTest::Click(Point position) { Drag(position, position); }

void GuiTest::Drag(Point from, Point to) {
  MoveTo(from);
  HoldAt(from);
  if (to != from) HoldAt(to);
  MoveTo(to);
}

Color GuiTest::ColourAt(Point position) {
  Settle();
  return Color{machine_.display().At(position.x, position.y)}.WithAlpha(kOpaque);
}

void GuiTest::ExpectScreen(std::string_view reference_name) {
  Settle();
  const auto pixels = machine_.display().pixels();
  ExpectMatchesReference({reinterpret_cast<const uint8_t*>(pixels.data()), pixels.size_bytes()},
                         runtime_->screen_size(), reference_name);
}

void GuiTest::SaveScreenshot(const std::string& path) {
  Settle();
  EXPECT_TRUE(machine_.display().SavePng(path));
}

bool GuiTest::MatchesFullRepaint() {
  runtime_->renderer().Render(runtime_->root());
  const auto pixels = machine_.display().pixels();
  const std::vector<uint32_t> before(pixels.begin(), pixels.end());
  runtime_->renderer().InvalidateScreen();
  runtime_->renderer().Render(runtime_->root());
  return std::ranges::equal(before, pixels);
}

}  // namespace vantrel::gui
