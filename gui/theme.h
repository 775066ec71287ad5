// The look of the graphical setup. No other file of it names a colour; the board, which may not include this, draws
// its on-screen keyboard in colours of its own (board/key_pad.cpp). Lengths are in layout pixels.
#pragma once

#include "gui/style/look.h"

namespace vantrel::gui::theme {

// Surfaces, from the back to the front.
inline constexpr Color kGround{0xFF0F141A};
inline constexpr Color kPanel{0xFF18202A};
inline constexpr Color kRaised{0xFF222C39};
inline constexpr Color kHovered{0xFF2C3949};
inline constexpr Color kFocused{0xFF15383B};
inline constexpr Color kHoveredFocused{0xFF174043};
// Over a page, behind a dialog.
inline constexpr Color kScrim{0xB8070A0E};
// Below a frame that stands out from its surface.
inline constexpr Color kShadow{0x99000000};

inline constexpr Color kLine{0xFF344152};
inline constexpr Color kStrongLine{0xFF66788E};

inline constexpr Color kAccent{0xFF2DD4BF};
inline constexpr Color kBrightAccent{0xFF7FEADB};
inline constexpr Color kWarning{0xFFFBBF24};
inline constexpr Color kDanger{0xFFFB8A8A};

// Text and muted text have a contrast of 4.5:1 or more on every surface; disabled text on the two that it is used on.
inline constexpr Color kText{0xFFE6EDF3};
inline constexpr Color kMuted{0xFFA3B1C2};
inline constexpr Color kDisabled{0xFF7C8999};
inline constexpr Color kOnAccent{0xFF06201D};
// Under a label's text, moved and blurred.
inline constexpr Color kTextShadow = kBlack;

// The performance modes' names and marks on the easy page. The red of "Optimal" is a shade lighter than the board's,
// for contrast.
inline constexpr Color kPowerSavingMode{0xFF6CE55A};
inline constexpr Color kNormalMode{0xFFFFFFFF};
inline constexpr Color kOptimalMode{0xFFFF7A92};
inline constexpr Color kCustomizedMode{0xFF1CECFE};

// What a form's text chooses with the colour codes 30 to 45, in turn.
inline constexpr Color kTextCodeColours[] = {
    Color{0xFF000000}, Color{0xFFFF0037}, Color{0xFF178918}, Color{0xFFFFF100}, Color{0xFF5BEBE5}, Color{0xFFF421CC},
    Color{0xFF08E0E0}, Color{0xFF9E9E9E}, Color{0xFF101010}, Color{0xFF1010FF}, Color{0xFF10FF10}, Color{0xFF10FFFF},
    Color{0xFFFF1010}, Color{0xFFFF10F0}, Color{0xFFFFFF10}, Color{0xFFFFFFFF},
};
// The status that an option list's last entry may carry is in red, or in white.
inline constexpr Color kStatusRed{0xFFFF0037};
inline constexpr Color kStatusWhite = kWhite;

// The window of the board's mouse-cursor service, its on-screen keyboard: the strip and the border around it, and the
// ground under its picture.
inline constexpr Color kCursorFrame{0xFFF08040};
inline constexpr Color kCursorGround{0xFFEFEFEF};

// Font sizes.
inline constexpr int kCaptionSize = 12;
inline constexpr int kSmallSize = 14;
inline constexpr int kBodySize = 16;
inline constexpr int kHeadingSize = 20;
inline constexpr int kTitleSize = 28;
inline constexpr int kDisplaySize = 40;

inline constexpr int kGrid = 8;
inline constexpr int kControlHeight = 4 * kGrid;
inline constexpr int kRowHeight = 5 * kGrid;
inline constexpr int kIconSize = 3 * kGrid;
inline constexpr int kCornerRadius = 4;
// A rule that parts a page, in the line colour.
inline constexpr int kRuleThickness = 1;

// The five-state look. The pointer lightens a control, and the focus rings it in the accent colour.
inline constexpr LookColours kTextColours{.normal = kText, .disabled = kDisabled};
inline constexpr LookColours kFillColours{
    .normal = kRaised, .focus = kFocused, .disabled = kPanel, .hover = kHovered, .hover_focus = kHoveredFocused};
inline constexpr LookColours kOutlineColours{
    .normal = kLine, .focus = kAccent, .disabled = kRaised, .hover = kStrongLine, .hover_focus = kBrightAccent};

}  // namespace vantrel::gui::theme
