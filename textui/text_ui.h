#pragma once

#include "engine/engine.h"
#include "textui/controls/popup_stack.h"
#include "textui/dialogs/notices.h"
#include "textui/dialogs/text_dialogs.h"
#include "textui/post/boot_graphics_table.h"
#include "textui/post/boot_links.h"
#include "textui/post/console_arrivals.h"
#include "textui/post/post_control.h"
#include "textui/post/post_graphics.h"
#include "textui/post/post_keys.h"
#include "textui/post/post_logo.h"
#include "textui/post/post_screen.h"
#include "textui/post/post_services.h"
#include "textui/post/progress_bar.h"
#include "textui/post/ui_delegate.h"
#include "textui/screen/message_area.h"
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
  BootLinks boot;

  TextLayout layout{engine.measurer};
  ScreenBuffer screen{layout};
  Painter painter{screen, layout};
  MessageArea messages{screen, painter, layout};

  PostGraphics graphics;
  BootGraphicsTable boot_graphics;
  ProgressBar progress_bar{graphics};
  PostLogo logo{*this};
  PostScreen post_screen{*this};

  PopupStack popups{screen};
  Notices notices{*this};

  // These reach the others from outside, so they come last and go first.
  UiDelegate delegate{*this};
  TextDialogs dialogs{*this};
  PostServices services{*this};
  PostControl control{*this};
  PostKeys keys{*this};
  ConsoleArrivals arrivals{*this};
};

}  // namespace vantrel::textui
