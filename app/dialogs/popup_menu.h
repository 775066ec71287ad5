#pragma once

#include <span>
#include <vector>

#include "platform/protocols/post_services.h"
#include "platform/result.h"
#include "platform/text.h"

namespace vantrel::app {

class Session;

struct MenuRow {
  Text text;
  bool enabled = true;
};

// Waits for a choice, and gives its row. EFI_ABORTED after Esc, and EFI_UNSUPPORTED after Cancel or without a row.
Result<size_t> RunPopupMenu(Session& session, Text title, Text help, std::vector<MenuRow> rows);

// The same for another driver's items, with an index into them. A null handle stands for our own strings.
Result<size_t> ShowPopupMenu(Session& session, EFI_HII_HANDLE handle, EFI_STRING_ID title, EFI_STRING_ID help,
                             std::span<LIST_ITEM> items);

}  // namespace vantrel::app
