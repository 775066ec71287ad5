// Every property that a style can hold. A control ignores those that it has no use for. The ids only tell them apart.
#pragma once

#include "gui/style/style.h"
#include "gui/view/view.h"

namespace vantrel::gui {

enum class IconPosition : uint8_t { kNone, kLeft, kRight, kAbove };
enum class Orientation : uint8_t { kVertical, kHorizontal };
enum class SwitchLabels : uint8_t { kNone, kOnOff, kPwmDc };
enum class GraphFace : uint8_t { kHistory, kFanCurve };

// What a page does with the arrow keys of its children. A page that stands directly on the screen also wraps around
// where it would leave or stop.
enum class PageNavigation : uint8_t {
  kWrap = 0,             // All four step through the children, round and round.
  kLeaveAtEnds = 1,      // All four step; beyond the last child the enclosing container takes over.
  kRow = 2,              // Left and right step and leave at the ends, Tab wraps, up and down do nothing.
  kWrapLeaveDown = 3,    // Left and right wrap, down leaves.
  kWrapLeaveUp = 4,      // Left and right wrap, up leaves.
  kWrapLeaveUpDown = 5,  // Left and right wrap, up and down leave.
  kClosedRow = 6,        // Left and right step and stop at the ends.
  kPassOn = 7,           // Everything is left to the enclosing container.
};

// What a panel does with the keys of its items.
enum class PanelMode : uint8_t {
  kPassOn = 0,     // All are left to the enclosing container.
  kCycle = 1,      // Left, right and Tab go round the items.
  kRow = 2,        // Left and right do.
  kButtonRow = 3,  // The same, and the items fill the panel from its bottom right corner.
};

namespace prop {

template <typename T>
using LookKeys = PerLook<PropertyKey<T>>;

// Every control: place and size.
inline constexpr PropertyKey<int> kX{301, Scaling::kHorizontal};
inline constexpr PropertyKey<int> kY{302, Scaling::kVertical};
inline constexpr PropertyKey<int> kWidth{303, Scaling::kHorizontal};
inline constexpr PropertyKey<int> kHeight{304, Scaling::kVertical};
inline constexpr PropertyKey<int> kContentInsetX{322, Scaling::kHorizontal};
inline constexpr PropertyKey<int> kContentInsetY{323, Scaling::kVertical};
inline constexpr PropertyKey<bool> kAutoHeight{330};
inline constexpr PropertyKey<bool> kAutoWidth{331};
inline constexpr PropertyKey<bool> kAutoSize{332};

// Every control: behaviour.
inline constexpr PropertyKey<bool> kFocusable{335};
inline constexpr PropertyKey<bool> kHighlightChain{366};  // Marks the descendant that had the focus last as selected.
inline constexpr PropertyKey<bool> kPassesKeysOn{409};

// Every control: the frame. The alpha goes from 0 to 255.
inline constexpr PropertyKey<int> kAlpha{329};
inline constexpr PropertyKey<bool> kFill{393};
inline constexpr PropertyKey<bool> kOutline{394};
inline constexpr PropertyKey<bool> kShadow{395};

// Every control: a colour or a picture for each look. `prop::kText.hover(colour)` names one.
inline constexpr LookKeys<Color> kText{{305}, {314}, {315}, {316}, {317}};
inline constexpr LookKeys<Color> kBackground{{306}, {336}, {339}, {337}, {338}};
inline constexpr LookKeys<Color> kOutlineColour{{1000}, {1001}, {1002}, {1003}, {1004}};
inline constexpr LookKeys<Color> kFillColour{{1005}, {1006}, {1007}, {1008}, {1009}};
inline constexpr LookKeys<Picture> kImage{{372}, {373}, {374}, {375}, {376}};
inline constexpr LookKeys<Picture> kIcon{{382}, {383}, {386}, {384}, {385}};
inline constexpr PropertyKey<Color> kSelectedText{1024};

// Controls with a text.
inline constexpr PropertyKey<EFI_GUID> kFont{309};  // One of "gui/text/gui_fonts.h".
inline constexpr PropertyKey<int> kFontSize{310, Scaling::kVertical};
inline constexpr PropertyKey<Alignment> kTextAlign{312};
inline constexpr PropertyKey<Alignment> kTextVerticalAlign{328};
inline constexpr PropertyKey<int> kTextX{333, Scaling::kHorizontal};
inline constexpr PropertyKey<int> kTextInsetRight{334, Scaling::kHorizontal};
inline constexpr PropertyKey<int> kFixedHeight{
    402, Scaling::kHorizontal};  // The least height of a text control that follows its text.

// Buttons and action items.
inline constexpr PropertyKey<bool> kFitTitle{349};  // The control is as wide as its title and icon.
inline constexpr PropertyKey<int> kIconSize{350, Scaling::kHorizontal};
inline constexpr PropertyKey<int> kLayoutWidth{351, Scaling::kHorizontal};
inline constexpr PropertyKey<IconPosition> kIconPosition{352};
inline constexpr PropertyKey<bool> kActivateOnFocus{392};
inline constexpr PropertyKey<Color> kTitleBackground{396};
inline constexpr PropertyKey<Color> kFocusedTitleBackground{397};
inline constexpr PropertyKey<bool> kReportWhenNotFocusable{399};
inline constexpr PropertyKey<bool> kReportHover{401};
inline constexpr PropertyKey<bool> kWrapTitle{406};
inline constexpr PropertyKey<int> kTitleX{
    403, Scaling::kHorizontal};  // These two place the title of an image button, which is otherwise centred.
inline constexpr PropertyKey<int> kTitleY{404, Scaling::kHorizontal};
inline constexpr PropertyKey<Picture> kIndicator{604};
inline constexpr PropertyKey<Picture> kHoveredIndicator{605};

// Containers that place their children in rows and columns.
inline constexpr PropertyKey<int> kStartX{342, Scaling::kHorizontal};
inline constexpr PropertyKey<int> kStartY{343, Scaling::kVertical};
inline constexpr PropertyKey<int> kColumnGap{344, Scaling::kHorizontal};
inline constexpr PropertyKey<int> kRowGap{345, Scaling::kVertical};
inline constexpr PropertyKey<PanelMode> kPanelMode{407};

// Lists. The lengths are left for the list to scale, which knows its axis.
inline constexpr PropertyKey<Orientation> kOrientation{340};
inline constexpr PropertyKey<int> kExtraBreadth{341};
inline constexpr PropertyKey<int> kStartOffset{346};
inline constexpr PropertyKey<int> kSpacing{347};
inline constexpr PropertyKey<bool> kActivateItemOnFocus{388};
inline constexpr PropertyKey<bool> kNoWrap{400};

// Pages.
inline constexpr PropertyKey<PageNavigation> kNavigation{353};
inline constexpr PropertyKey<int> kTickPeriod{354};  // In ticks of 100 ms.
inline constexpr PropertyKey<bool> kClipChildren{405};

// Tree nodes.
inline constexpr PropertyKey<bool> kExpandable{348};
inline constexpr PropertyKey<Picture> kExpandedIndicator{599};
inline constexpr PropertyKey<Picture> kCollapsedIndicator{600};
inline constexpr PropertyKey<Picture> kLeafIndicator{601};
inline constexpr PropertyKey<Picture> kRowIcon{602};
inline constexpr PropertyKey<Picture> kHoveredRowIcon{603};

// Edit fields.
inline constexpr PropertyKey<bool> kCommitOnLeave{355};
inline constexpr PropertyKey<bool> kCommitPassword{430};  // Enter reports a password too, not only its keys.

// Switches.
inline constexpr PropertyKey<SwitchLabels> kSwitchLabels{398};
inline constexpr LookKeys<Picture> kOnImage{{549}, {557}, {551}, {555}, {553}};
inline constexpr LookKeys<Picture> kOffImage{{550}, {558}, {552}, {556}, {554}};

// Sliders. The ruler's ends are in degrees.
inline constexpr PropertyKey<Picture> kDialImage{562};
inline constexpr PropertyKey<Picture> kTrackImage{563};
inline constexpr PropertyKey<Picture> kThumbImage{564};
inline constexpr PropertyKey<int> kRulerStart{517};
inline constexpr PropertyKey<int> kRulerEnd{518};

// Drop lists, and the fields that open them.
inline constexpr PropertyKey<bool> kFitList{390};
inline constexpr PropertyKey<bool> kOpenUpwards{391};
inline constexpr PropertyKey<bool> kCloseOnOutsideRelease{408};
// Rows of one line each, where a text too long ends in an ellipsis: for names that may run to hundreds of characters.
inline constexpr PropertyKey<bool> kOneLineRows{402};
inline constexpr PropertyKey<int> kArrowHeight{512, Scaling::kVertical};
inline constexpr PropertyKey<int> kArrowWidth{513, Scaling::kHorizontal};
inline constexpr LookKeys<Color> kListText{{1010}, {1012}, {1030}, {1014}, {1031}};
inline constexpr LookKeys<Color> kListBackground{{1011}, {1013}, {1032}, {1015}, {1033}};
inline constexpr LookKeys<Color> kRowText{{1016}, {1018}, {1034}, {1020}, {1022}};
inline constexpr LookKeys<Color> kRowBackground{{1017}, {1019}, {1035}, {1021}, {1023}};

// Date and time editors.
inline constexpr PropertyKey<int> kFieldWidth{527, Scaling::kHorizontal};
inline constexpr PropertyKey<int> kFieldHeight{528, Scaling::kVertical};
inline constexpr PropertyKey<int> kEditorButtonWidth{537, Scaling::kHorizontal};
inline constexpr PropertyKey<int> kEditorButtonHeight{538, Scaling::kVertical};
inline constexpr LookKeys<Picture> kUpImage{{582}, {585}, {583}, {584}, {610}};
inline constexpr LookKeys<Picture> kDownImage{{586}, {589}, {587}, {588}, {611}};
inline constexpr LookKeys<Picture> kSetImage{{590}, {593}, {591}, {592}, {612}};
inline constexpr LookKeys<Picture> kCancelImage{{594}, {597}, {595}, {596}, {613}};

// Fan charts and graphs. The control copies the record.
inline constexpr PropertyKey<const FAN_CURVE_RECORD*> kFanCurve{361};
inline constexpr PropertyKey<int> kPlotWidth{362, Scaling::kHorizontal};
inline constexpr PropertyKey<int> kPlotHeight{363, Scaling::kHorizontal};
inline constexpr PropertyKey<int> kPlotX{364, Scaling::kHorizontal};
inline constexpr PropertyKey<int> kPlotY{365, Scaling::kHorizontal};
inline constexpr PropertyKey<GraphFace> kGraphFace{387};
inline constexpr PropertyKey<int> kGraphMaximum{410};  // The largest sample of a history.
inline constexpr PropertyKey<Color> kLineColour{389};

}  // namespace prop
}  // namespace vantrel::gui
