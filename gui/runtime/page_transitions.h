#pragma once

#include <utility>

namespace vantrel::gui {

// Whether a page is on the move or a drop list is open. The periodic refresh waits for both.
class CPageTransitions {
 public:
  // One reason to wait. It ends with its holder at the latest, so that nothing can stop the refresh for good.
  class Hold {
   public:
    explicit Hold(CPageTransitions& transitions) : transitions_(transitions) {}
    ~Hold() { Set(false); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

    void Set(bool held) {
      if (std::exchange(held_, held) != held) transitions_.holds_ += held ? 1 : -1;
    }

   private:
    CPageTransitions& transitions_;
    bool held_ = false;
  };

  bool PageTransitionDone() const { return holds_ == 0; }

 private:
  int holds_ = 0;
};

}  // namespace vantrel::gui
