#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>

#include "board/board.h"
#include "gui/runtime/runtime.h"
#include "tests/simulator/machine.h"

namespace vantrel::gui {

// A CRuntime on the reference board, without the driver, with its main loop running. The loop is paused while the
// test's own code runs, so a test builds views, acts, and looks. Whatever feeds input also lets the loop settle.
class GuiTest : public testing::Test {
 protected:
  explicit GuiTest(Size screen = kLayoutScreen);
  ~GuiTest() override;

  sim::Machine& machine() { return machine_; }
  board::Board& board() { return *board_; }
  CRuntime& runtime() { return *runtime_; }
  CView& content() { return runtime_->content(); }
  // A plain view of one colour.
  static CView& AddBox(CView& parent, const Rect& frame, Color colour);

  // Runs the loop until the input is used up and its effects are on the screen. It does not wait for animations.
  void Settle();
  void RunFor(uint64_t ms) { machine_.RunFor(ms); }
  void FinishAnimations();
  // Runs `action` from inside a pass, as a handler would; so it may start a modal loop.
  void InLoop(std::function<void()> action);

  void Press(sim::Key key);
  void Type(TextView text);

  // One report of the pointer.
  void Report(Point position, PointerButton button);
  void MoveTo(Point position) { Report(position, PointerButton::kNone); }
  void HoldAt(Point position) { Report(position, PointerButton::kLeft); }
  void Click(Point position);
  void Click(const CView& view) { Click(view.GetBounds().Center()); }
  // In one move, which is too few for a throw.
  void Drag(Point from, Point to);

  // What the frame buffer shows.
  Color ColourAt(Point position);
  void ExpectScreen(std::string_view reference_name);
  void SaveScreenshot(const std::string& path);
  // Whether the frame buffer is what repainting all of it gives, that is, nothing stale was left.
  bool MatchesFullRepaint();

 private:
  class ScriptedPointer final : public CPointerSource {
   public:
    Result<PointerState> ReadPointerState() override;

    std::deque<PointerState> reports;
  };

  void RunPasses(size_t count);
  void RunAction();

  ByteVector volume_;
  sim::Machine machine_;
  board::Board* board_ = nullptr;  // It goes with the machine's power.
  ScriptedPointer pointer_;
  std::function<void()> action_;
  std::unique_ptr<CRuntime> runtime_;
};

}  // namespace vantrel::gui
