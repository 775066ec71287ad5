#pragma once

#include "gui/controls/input_control.h"
#include "gui/runtime/page_transitions.h"
#include "gui/text/label.h"

namespace vantrel::gui {

class CDropListControl;

// A field that shows one item of an OptionList and drops down the others. It calls on_change with the index that was
// chosen there, or stepped to with plus and minus; it shows that item once the owner binds it.
class CPopupSelectControl final : public CInputControl {
 public:
  explicit CPopupSelectControl(CView& view);

  CLabel& label() const { return label_; }
  // Null until it is first needed: a page has many fields, and few are ever opened.
  CDropListControl* drop_list() const { return list_; }
  bool IsOpen() const { return open_; }

  void SetValueBuffer(ValueDescription description) override;
  void BindValue(ControlValue value) override;
  void SetEnableState(EnableState state) override;
  CView* GetInnerView() override { return &label_.view(); }
  void UpdateStateColours() override;

  void Draw(Canvas& canvas) override;
  bool OnKey(const KeyEvent& key) override;
  void OnClick(const PointerEvent& event) override;
  void OnPointerUpOutside(const PointerEvent& event) override;
  void OnFocusLost() override;
  void OnCommand(Command command) override {}
  void OnWidthChanged() override { LayOut(); }
  void OnHeightChanged() override { LayOut(); }

 private:
  // A view that was brought to the front, and the sibling that it stood before.
  struct Raised {
    static Raised Raise(CView* view);
    void PutBack() const;

    CViewRef view;
    CViewRef next;
  };

  void OnApplyProperties(const CScaledStyle& style) override;
  void LayOut();
  void ShowOption(const OptionList& options, size_t index);

  // Brings the list up to date with the field, making it if need be.
  CDropListControl& PrepareList();
  void OpenList();
  void CloseList();
  int GetListY(int list_height) const;

  CLabel& label_;
  CView& arrow_;
  CDropListControl* list_ = nullptr;
  std::vector<Property> list_style_;
  CPageTransitions::Hold refresh_hold_;
  Raised raised_field_;
  Raised raised_row_;
  // From the markup of the item that is shown.
  Color item_colour_;
  Color item_background_;
  int text_inset_right_ = 0;
  bool list_is_stale_ = true;
  bool open_ = false;
  bool open_upwards_ = true;
  // The field shows the status entry of its options, without outline or arrow.
  bool shows_status_ = false;
};

}  // namespace vantrel::gui
