#pragma once

#include <cstdint>

namespace vantrel::gui {

class CView;

// How a page's table names the class of a control.
enum class StyleCode : uint16_t {
  kNone = 0,
  kText = 1001,
  kButton = 1002,
  kSwitch = 1003,
  kDropList = 1004,
  kImageButton = 1005,
  kEdit = 1006,
  kPlainView = 1007,  // As large as the screen, and no control.
  kPopupSelect = 1008,
  kSlider = 1009,
  kDate = 1010,
  kTime = 1011,
  kProgress = 1012,
  kOptionItem = 1013,
  kClock = 1015,
  kFanCurveGraph = 1016,
  kImageTextButton = 1017,
  kSeparator = 1018,
  kImage = 1019,
  kAnimatedImage = 1020,
  kStateImageButton = 1021,
  kActionItem = 1022,

  kPage = 2001,
  kVerticalList = 2002,
  kHorizontalList = 2003,
  kPanel = 2004,
  kDrawer = 2005,
  kReorderList = 2006,
  kScrollReorderList = 2007,
  kTreeNode = 2008,
  kFanCurve = 2009,
  kAnimatedPage = 2010,
  kSetupPage = 2011,
};

// Adds a control of that class to the parent and gives its frame, for ControlOf. Null for a code without a class.
CView* CreateWidgetForStyle(StyleCode style, CView& parent);

}  // namespace vantrel::gui
