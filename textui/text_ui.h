#pragma once

#include "engine/engine.h"
#include "textui/controls/popup_stack.h"
#include "textui/dialogs/notices.h"
#include "textui/post/post_graphics.h"
#include "textui/screen/painter.h"
#include "textui/screen/screen_buffer.h"
#include "textui/screen/text_layout.h"

namespace vantrel::textui {

// The parts of the POST screen and of text mode. Those that need their siblings get the whole TextUi.
struct TextUi {
  explicit TextUi(engine::Engine& form_engine) : engine(form_engine) {}
  TextUi(const TextUi&) = delete;
  TextUi& operator=(const TextUi&) = delete;

  engine::Engine& engine;
  TextLayout layout{engine.measurer};
  ScreenBuffer screen{layout};
  Painter painter{screen, layout};
  PostGraphics graphics;
  PopupStack popups{screen};
  Notices notices{*this};
};

}  // namespace vantrel::textui
