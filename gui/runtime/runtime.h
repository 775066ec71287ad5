#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "gui/images/image_cache.h"
#include "gui/motion/animation.h"
#include "gui/pointer/pointer_device.h"
#include "gui/pointer/pointer_sprite.h"
#include "gui/render/renderer.h"
#include "gui/runtime/control_services.h"
#include "gui/runtime/event_manager.h"
#include "gui/runtime/page_transitions.h"
#include "gui/runtime/pointer_dispatcher.h"
#include "gui/runtime/timer.h"
#include "gui/text/gui_fonts.h"
#include "gui/text/tool_tip.h"
#include "gui/view/layout_queue.h"
#include "gui/view/view.h"

namespace vantrel::gui {

// Pages are laid out for this screen, and scaled to the real one.
inline constexpr Size kLayoutScreen{1024, 768};

// Everything that one run of the graphical setup shares. Every view and controller reaches it through `runtime()`.
// Whatever holds a timer, an animation, a deferred call or a tracker must be destroyed before it.
class CRuntime {
 public:
  // For the mode that is set now. Fails when there is no memory for a frame.
  static Result<std::unique_ptr<CRuntime>> Create(EFI_GRAPHICS_OUTPUT_PROTOCOL& output, LoopHooks hooks);

  CRuntime(EFI_GRAPHICS_OUTPUT_PROTOCOL& output, Bitmap frame, LoopHooks hooks);
  ~CRuntime();
  CRuntime(const CRuntime&) = delete;
  CRuntime& operator=(const CRuntime&) = delete;

  // Both fill the screen. Pages go into the content view. What floats above them and lets the pointer through, as the
  // tooltip does, goes into the root.
  CView& root() { return *root_; }
  CView& content() { return content_; }

  Size screen_size() const { return renderer_.frame().GetSize(); }
  float horizontal_scale() const { return static_cast<float>(screen_size().width) / kLayoutScreen.width; }
  float vertical_scale() const { return static_cast<float>(screen_size().height) / kLayoutScreen.height; }
  // From layout pixels to the screen's, cut towards zero.
  int ScaleX(int x) const { return static_cast<int>(static_cast<float>(x) * horizontal_scale()); }
  int ScaleY(int y) const { return static_cast<int>(static_cast<float>(y) * vertical_scale()); }

  CGuiFonts& fonts() { return fonts_; }
  CImageCache& images() { return images_; }
  CEventManager& events() { return events_; }
  CFocusManager& focus() { return focus_; }
  CPointerDispatcher& pointer() { return pointer_; }
  CRenderer& renderer() { return renderer_; }
  CScreenSurface& surface() { return surface_; }
  const CClock& clock() const { return clock_; }
  CTimerManager& timers() { return timers_; }
  CAnimationManager& animations() { return animations_; }
  CUpdateQueue& updates() { return updates_; }
  CLayoutQueue& layouts() { return layouts_; }
  CPageTransitions& transitions() { return transitions_; }
  ControlServices& services() { return services_; }

  // Starts the board's mouse, has the loop read it and shows the pointer. Until then there is no pointer_device().
  void AttachPointer(POINTER_INPUT_PROTOCOL& input);
  CPointerDevice* pointer_device() { return pointer_device_ ? &*pointer_device_ : nullptr; }
  CPointerSprite& pointer_sprite() { return pointer_sprite_; }
  CToolTip& tool_tip() { return tool_tip_; }
  CMousePointer& mouse_pointer() { return mouse_pointer_; }

  LayoutBatch BatchLayout() { return LayoutBatch(layouts_); }

 private:
  friend class CEventManager;
  friend class CView;

  // Keeps a removed view until no handler can be running inside it.
  void Retire(std::unique_ptr<CView> view);
  void DestroyRetiredViews();

  CGuiFonts fonts_;
  CImageCache images_;
  CClock clock_;
  CScreenSurface surface_;
  CRenderer renderer_;
  CUpdateQueue updates_;
  CLayoutQueue layouts_;
  CPageTransitions transitions_;
  ControlServices services_;
  CTimerManager timers_{clock_};
  CAnimationManager animations_{clock_};
  CFocusManager focus_;

  std::vector<std::unique_ptr<CView>> retired_;
  std::unique_ptr<CView> root_ = std::make_unique<CView>(*this);
  CView& content_;
  CPointerDispatcher pointer_{content_, focus_};
  CEventManager events_;
  CToolTip& tool_tip_ = root_->Add<CToolTip>();
  CPointerSprite& pointer_sprite_ = root_->Add<CPointerSprite>();
  CMousePointer mouse_pointer_;
  std::optional<CPointerDevice> pointer_device_;
};

}  // namespace vantrel::gui
