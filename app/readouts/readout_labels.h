#pragma once

#include <vector>

#include "app/readouts/register_readouts.h"

namespace vantrel::engine {
struct Control;
}
namespace vantrel::gui {
class CControl;
}

namespace vantrel::app {

class Session;

// The running values in a question's row. Most questions have none.
class ReadoutLabels {
 public:
  ReadoutLabels(Session& session, const engine::Control& question);

  // In layout pixels, with the gaps between them.
  int width() const;
  // Whether the prompt shows any reading.
  bool empty() const { return labels_.empty(); }
  void AddTo(gui::CControl& row);
  // Once a second.
  void Tick();

 private:
  struct Label {
    Readout readout;
    gui::CControl* control = nullptr;
    Text shown{};
  };

  void Refresh();

  uint16_t prompt_;
  std::vector<Label> labels_;
  int seconds_waited_ = 0;
};

}  // namespace vantrel::app
