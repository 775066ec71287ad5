#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "gui/runtime/deferred_call.h"
#include "gui/view/layout.h"
#include "gui/view/view_controller.h"
#include "gui/view/view_event.h"
#include "gui/view/view_ref.h"
#include "platform/bytes.h"
#include "platform/type_registry.h"
#include "platform/uefi/base.h"

namespace vantrel::gui {

// Where a view keeps itself along one axis of its parent.
enum class Alignment : uint8_t { kStart, kCenter, kEnd, kNone };

// A rectangle in the tree that makes up the screen. It owns its children, its controller and its layout.
//
// A setter repaints what it changes. Given the value that the view has already, it repaints nothing, but still tells
// the controller, the observers and the layouts.
class CView final {
 public:
  // Walks the children from the lowest to the topmost. The loop's body may remove the child that it is given.
  class ChildIterator {
   public:
    explicit ChildIterator(CView* child) : child_(child), next_(child ? child->GetNextSibling() : nullptr) {}
    CView& operator*() const { return *child_; }
    ChildIterator& operator++() { return *this = ChildIterator(next_); }
    bool operator==(const ChildIterator& other) const { return child_ == other.child_; }
    ChildIterator begin() const { return *this; }
    static ChildIterator end() { return ChildIterator(nullptr); }

   private:
    CView* child_;
    CView* next_;
  };

  // A root. Every other view comes from Add or AddChild.
  explicit CView(CRuntime& runtime) : runtime_(runtime) {}
  ~CView();
  CView(const CView&) = delete;
  CView& operator=(const CView&) = delete;

  CRuntime& runtime() const { return runtime_; }

  // ---- The tree ----

  // A new topmost child with a `Controller(child, arguments...)`, announced to this view's layout.
  template <typename Controller, typename... Arguments>
  Controller& Add(Arguments&&... arguments) {
    CView& child = AddChild();
    auto controller = std::make_unique<Controller>(child, std::forward<Arguments>(arguments)...);
    Controller& added = *controller;
    child.owned_controller_ = std::move(controller);
    child.controller_type_ = TypeKeyOf<Controller>();
    child.controller_drawing_ = DrawingOf<Controller>();
    NotifyChildAdded(child);
    return added;
  }
  // A new topmost child without a controller, in this view's colour. The layout is not told.
  CView& AddChild();
  void NotifyChildAdded(CView& child);

  // Takes the child and all below it off the screen for good. They get no further event, their timers, animations and
  // deferred calls stop, and every CViewRef to them is null. Their memory lasts until the outermost pass of the loop
  // ends, so a control whose callback removed it may run on to its end.
  void RemoveChild(CView& child);
  void RemoveFromParent();
  bool IsRemoved() const { return removed_; }

  CView* GetParent() const { return parent_; }
  CView* GetFirstChild() const { return first_child_.get(); }
  CView* GetLastChild() const { return last_child_; }
  CView* GetNextSibling() const { return next_sibling_.get(); }
  CView* GetPreviousSibling() const { return previous_sibling_; }
  ChildIterator Children() const { return ChildIterator(GetFirstChild()); }
  int GetChildCount() const { return child_count_; }
  // A view is not inside itself.
  bool IsInside(const CView& ancestor) const;

  void BringToFront();
  void SendToBack();
  // Makes these the last children, in this order.
  void SetChildOrder(std::span<CView* const> children);
  // Moves this view to just below `sibling`, another child of the same parent.
  void PlaceBefore(CView& sibling);

  uint32_t GetId() const { return id_; }
  void SetId(uint32_t id) { id_ = id; }
  // This view, or else the first below it.
  CView* FindById(uint32_t id);

  CViewController* GetController() const { return controller_; }
  // The controller if it was added as exactly this class; one of a derived class gives null.
  template <typename Controller>
  Controller* ControllerAs() const {
    return controller_type_ == TypeKeyOf<Controller>() ? static_cast<Controller*>(controller_) : nullptr;
  }
  // The nearest view above this one that has a controller.
  CView* GetControlledAncestor() const;
  // The nearest view above this one that clips, or else the root.
  CView& GetClipAncestor() const;

  // ---- Position and size, in pixels ----

  int GetX() const { return frame_.x; }
  int GetY() const { return frame_.y; }
  int GetWidth() const { return frame_.width; }
  int GetHeight() const { return frame_.height; }
  Point GetPosition() const { return frame_.Origin(); }
  Size GetSize() const { return frame_.GetSize(); }
  // In the parent's coordinates, in the view's own, and in the screen's. None of them heeds rotation.
  Rect GetFrame() const { return frame_; }
  Rect GetLocalBounds() const { return Rect::At({}, GetSize()); }
  Rect GetBounds() const { return Rect::At(GetAbsolutePosition(), GetSize()); }
  Point GetAbsolutePosition() const;
  int GetAbsoluteX() const { return GetAbsolutePosition().x; }
  int GetAbsoluteY() const { return GetAbsolutePosition().y; }
  bool ContainsPoint(Point on_screen) const { return GetBounds().Contains(on_screen); }

  void SetX(int x) { Move({x, GetY()}, ViewEvent::kX); }
  void SetY(int y) { Move({GetX(), y}, ViewEvent::kY); }
  void SetPosition(Point position) { Move(position, ViewEvent::kX | ViewEvent::kY); }
  void SetWidth(int width) { Resize({width, GetHeight()}, ViewEvent::kWidth); }
  void SetHeight(int height) { Resize({GetWidth(), height}, ViewEvent::kHeight); }
  void SetSize(Size size);
  void SetFrame(const Rect& frame);

  // ---- Layout ----

  // Gives the view a `Layout(arguments...)` and arranges it. Once for each view.
  template <typename Layout, typename... Arguments>
  Layout& SetLayout(Arguments&&... arguments) {
    layout_ = std::make_unique<Layout>(std::forward<Arguments>(arguments)...);
    ArrangeChildren();
    return static_cast<Layout&>(*layout_);
  }
  CLayout* GetLayout() const { return layout_.get(); }
  // Runs the layout, if there is one. Arrange also tells the observers.
  void ArrangeChildren();
  void Arrange();

  // Layouts leave such a view where it is, and moving it does not arrange its parent.
  bool IsExcludedFromLayout() const { return excluded_from_layout_; }
  void SetExcludedFromLayout(bool excluded) { excluded_from_layout_ = excluded; }

  // Applied at once, and again whenever this view or one above it is resized.
  void SetHAlign(Alignment alignment);
  void SetVAlign(Alignment alignment);
  // The distance from the edge that the view is aligned to.
  void SetMarginX(int margin) { margin_.x = margin; }
  void SetMarginY(int margin) { margin_.y = margin; }

  // The view takes the extent of its visible children whenever one moves or is resized; a label, that of its text.
  // The three flags are separate, and the first stands for both directions.
  bool IsAutoSize() const { return auto_size_; }
  bool IsAutoWidth() const { return auto_width_; }
  bool IsAutoHeight() const { return auto_height_; }
  void SetAutoSize(bool on) { auto_size_ = on; }
  void SetAutoWidth(bool on) { auto_width_ = on; }
  void SetAutoHeight(bool on) { auto_height_ = on; }
  // Added to the width that the children need.
  void SetFitInsets(int left, int right) { fit_insets_ = left + right; }
  void FitToChildren();

  // ---- Looks ----

  // A hidden view hides its children too, and takes no room in a layout.
  bool IsVisible() const { return visible_; }
  void SetVisible(bool visible);
  // Whether children are drawn and hit only inside this view.
  bool ClipsChildren() const { return clip_; }
  void SetClipChildren(bool clip);

  uint8_t GetAlpha() const { return alpha_; }
  void SetAlpha(uint8_t alpha) { SetForSubtree(alpha_, alpha); }
  // Multiplied by that of every ancestor.
  uint8_t GetEffectiveAlpha() const;
  // Degrees clockwise about the pivot, which is in the view's coordinates. Children turn along; hit testing does not.
  int GetRotation() const { return rotation_; }
  void SetRotation(int degrees) { SetForSubtree(rotation_, degrees); }
  Point GetPivot() const { return pivot_; }
  void SetPivot(Point pivot) { SetForSubtree(pivot_, pivot); }

  // The colour of text and lines.
  Color GetColour() const { return colour_; }
  void SetColour(Color colour) { SetLook(colour_, colour, true); }
  Color GetBackgroundColour() const { return background_; }
  void SetBackgroundColour(Color colour) { SetLook(background_, colour, true); }
  // Stretched over the view, and drawn only while it is also switched on. The view borrows it, as a rule from the
  // image cache, which the last two ask.
  const Bitmap* GetBackgroundImage() const { return image_; }
  void SetBackgroundImage(const Bitmap* image) { SetLook(image_, image, false); }
  void SetBackgroundImageById(const EFI_GUID& image_set, uint16_t id);
  // The pixels are as many as the view has.
  void SetBackgroundImageFromBuffer(Bytes pixels, const EFI_GUID& key);
  bool IsBackgroundImageShown() const { return image_shown_; }
  void ShowBackgroundImage(bool shown) { SetLook(image_shown_, shown, shown); }

  // Decorations for the controller to draw.
  bool HasShadow() const { return shadow_; }
  bool HasBorder() const { return border_; }
  bool HasFill() const { return fill_; }
  void SetShadow(bool on) { SetLook(shadow_, on, on); }
  void SetBorder(bool on) { SetLook(border_, on, on); }
  void SetFill(bool on) { SetLook(fill_, on, on); }

  // Without content only the children are drawn. Setting a colour, or switching on a decoration or the image, sets it.
  bool HasContent() const { return has_content_; }
  void SetHasContent(bool has_content);
  // Whether painting the view itself, without its children, leaves every pixel as it was; or paints no more than its
  // background colour.
  bool PaintsNothing() const;
  bool PaintsOnlyItsBackground() const;
  // A promise that the controller covers every pixel, so that nothing below need be drawn. An opaque background
  // counts without it.
  bool IsOpaque() const;
  void SetOpaque(bool opaque) { opaque_ = opaque; }
  // Keeps the view's picture in a bitmap while it is on the screen. It pays for blurs and paths, not for fills or
  // text. Turned views and stretched images are kept unasked.
  bool IsCached() const { return cached_; }
  void SetCached(bool cached);

  // Where the view and its descendants may paint, in its coordinates, whether that reaches outside the view's own box,
  // and whether any of them that shows is turned, if that is known, as the compositor last worked them out; forgotten
  // when a frame, clip, turn or visibility in the subtree changes, or a child comes or goes. The last two are good only
  // while the box is known.
  const Rect* GetSubtreeBox() const { return subtree_box_known_ ? &subtree_box_ : nullptr; }
  bool SubtreeReachesOut() const { return subtree_reaches_out_; }
  std::optional<bool> SubtreeHoldsTurn() const {
    return subtree_turn_known_ ? std::optional(subtree_turned_) : std::nullopt;
  }
  void KeepSubtreeBox(const Rect& box, std::optional<bool> turned) const {
    subtree_box_ = box;
    subtree_reaches_out_ = !box.IsEmpty() && !GetLocalBounds().Contains(box);
    subtree_box_known_ = true;
    subtree_turn_known_ = false;
    if (turned) KeepSubtreeTurn(*turned);
  }
  void KeepSubtreeTurn(bool turned) const {
    subtree_turned_ = turned;
    subtree_turn_known_ = true;
  }

  // Says that the controller would now draw something else; the second, only within `part`, in the view's
  // coordinates, and that every pixel outside it stays as it was.
  void SetNeedsRender() { NoteContent(true); }
  void SetNeedsRender(const Rect& part) { NoteContent(true, part); }
  // Repaints this view and all below it, as they are.
  void Invalidate();

  // ---- Focus ----

  bool IsFocusable() const { return focusable_; }
  void SetFocusable(bool focusable) { focusable_ = focusable; }
  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  // While this view has the focus, its keys go to the next view of the focus order.
  bool PassesKeysOn() const { return passes_keys_on_; }
  void SetPassesKeysOn(bool on) { passes_keys_on_ = on; }

  // The view below this one through which the focus went last.
  CView* GetFocusLink() const { return focus_link_.get(); }
  void SetFocusLink(CView* view) { focus_link_ = view; }
  // The first view that can take the focus: `start`, something inside it, or likewise for a later (earlier) sibling.
  // Inside a view the search begins at its focus link. `start` may be null.
  static CView* FindFocusableForward(CView* start);
  static CView* FindFocusableBackward(CView* start);

  // With this on, UpdateFocusHighlight moves the highlight to the end of the chain of focus links.
  void SetHighlightChain(bool on) { highlight_chain_ = on; }
  void UpdateFocusHighlight();
  bool IsHighlighted() const { return highlighted_; }

  // ---- Events ----

  // Otherwise the pointer goes through this view to what lies below, or to an ancestor.
  void SetAcceptsPointer(bool accepts) { accepts_pointer_ = accepts; }
  // The topmost descendant at this point that accepts the pointer, or else this view if it holds the point.
  CView* HitTest(Point on_screen);

  // For the controller or, without one, the parent.
  void PointerDown(const PointerEvent& event) { Deliver(&CViewController::OnPointerDown, event); }
  void PointerUp(const PointerEvent& event) { Deliver(&CViewController::OnPointerUp, event); }
  void PointerUpOutside(const PointerEvent& event) { Deliver(&CViewController::OnPointerUpOutside, event); }
  void PointerOver(const PointerEvent& event) { Deliver(&CViewController::OnPointerOver, event); }
  void PointerLeave(const PointerEvent& event) { Deliver(&CViewController::OnPointerLeave, event); }
  // For the controller alone.
  void Click(const PointerEvent& event) { Tell(&CViewController::OnClick, event); }
  void ThirdButton(const PointerEvent& event) { Tell(&CViewController::OnThirdButton, event); }
  void Drag(const PointerEvent& event) { Tell(&CViewController::OnDrag, event); }
  bool Key(const KeyEvent& key) { return controller_ && !removed_ && controller_->OnKey(key); }
  void FocusIn() { Tell(&CViewController::OnFocusGained); }
  void FocusOut() { Tell(&CViewController::OnFocusLost); }
  void Timer(int id) { Tell(&CViewController::OnTimer, id); }

  void SendCommand(Command command) { Tell(&CViewController::OnCommand, command); }
  // To this view and every one below it, parents first.
  void BroadcastCommand(Command command);
  // To the nearest controller above this view.
  void BubbleCommand(Command command) const;

  // Runs `action` later in the pass, once for any number of these events but not for those that it causes itself.
  // The view owns the call.
  CDeferredCall& AddObserver(ViewEvent events, std::function<void()> action);
  void RemoveObserver(const CDeferredCall& call);
  void NotifyObservers(ViewEvent event);

 private:
  friend class CFocusManager;
  friend class CViewController;
  friend class CLayoutQueue;
  friend class CViewCaches;
  friend class CViewRef;

  struct Observer {
    ViewEvent events;
    std::unique_ptr<CDeferredCall> call;
  };
  struct LayoutState {
    bool arranging = false;
    bool fitting = false;
    bool queued = false;
    // What was asked for while it could not be done.
    bool needs_arrange = false;
    bool needs_fit = false;
  };
  enum class FocusEntry : uint8_t { kUnlisted, kDisabled, kEnabled };

  template <typename... Parameters, typename... Arguments>
  void Tell(void (CViewController::*handler)(Parameters...), const Arguments&... arguments) {
    if (controller_ && !removed_) (controller_->*handler)(arguments...);
  }
  void Deliver(void (CViewController::*handler)(const PointerEvent&), const PointerEvent& event);

  // For what changes this view's own picture.
  template <typename T>
  void SetLook(T& field, T value, bool gives_content) {
    const bool changed = field != value || (gives_content && !has_content_);
    field = value;
    has_content_ |= gives_content;
    NoteContent(changed);
  }
  // For what changes where, or whether, this view and its children appear.
  template <typename T>
  void SetForSubtree(T& field, T value) {
    if (field == value) return;
    Invalidate();
    field = value;
    ForgetSubtreeBox();
    Invalidate();
  }
  void NoteContent(bool changed) { NoteContent(changed, GetLocalBounds()); }
  void NoteContent(bool changed, const Rect& part);

  void Link(std::unique_ptr<CView> child, CView* before);
  std::unique_ptr<CView> Unlink(CView& child);
  void MarkRemoved();
  // Climbs only while boxes are known: a known box that rests on its children's was worked out after theirs, so above
  // one that is not known none rests on it.
  void ForgetSubtreeBox();

  void Move(Point position, ViewEvent event);
  void Resize(Size size, ViewEvent event);
  void ApplyAlignment();
  void RelayoutParent();
  bool PostponeLayout();
  void RunPostponedLayout();
  Size ChildrenExtent() const;

  void SetHighlighted(bool highlighted);

  CRuntime& runtime_;
  CView* parent_ = nullptr;
  std::unique_ptr<CView> first_child_;
  CView* last_child_ = nullptr;
  std::unique_ptr<CView> next_sibling_;
  CView* previous_sibling_ = nullptr;
  int child_count_ = 0;
  uint32_t id_ = 0;
  std::shared_ptr<CView*> ref_cell_;  // Shared by all ViewRefs to this view.
  bool removed_ = false;

  CViewController* controller_ = nullptr;  // Set while the controller is still being built.
  std::unique_ptr<CViewController> owned_controller_;
  TypeKey controller_type_ = nullptr;
  ControllerDrawing controller_drawing_ = ControllerDrawing::kOwn;  // Unknown unless added with Add.
  std::vector<Observer> observers_;

  Rect frame_;
  std::unique_ptr<CLayout> layout_;
  LayoutState layout_state_;
  Point margin_;
  int fit_insets_ = 0;
  Alignment h_align_ = Alignment::kNone;
  Alignment v_align_ = Alignment::kNone;
  bool auto_size_ = false;
  bool auto_width_ = false;
  bool auto_height_ = false;
  bool excluded_from_layout_ = false;

  const Bitmap* image_ = nullptr;
  Color colour_;
  Color background_;
  Point pivot_;
  int rotation_ = 0;
  uint8_t alpha_ = kOpaque;
  bool visible_ = true;
  bool clip_ = false;
  bool image_shown_ = false;
  bool shadow_ = false;
  bool border_ = true;
  bool fill_ = true;
  bool has_content_ = false;
  bool opaque_ = false;
  bool cached_ = false;
  bool cache_is_stale_ = true;
  mutable bool subtree_box_known_ = false;
  mutable bool subtree_reaches_out_ = false;
  mutable bool subtree_turn_known_ = false;
  mutable bool subtree_turned_ = false;
  mutable Rect subtree_box_;

  CViewRef focus_link_;
  CViewRef highlighted_view_;
  FocusEntry focus_entry_ = FocusEntry::kUnlisted;
  bool focusable_ = false;
  bool enabled_ = false;
  bool passes_keys_on_ = false;
  bool highlight_chain_ = false;
  bool highlighted_ = false;
  bool accepts_pointer_ = false;
};

}  // namespace vantrel::gui
