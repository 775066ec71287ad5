#include "app/files/settings_text.h"

#include "app/core/question_walk.h"
#include "app/exits/change_log.h"
#include "platform/board_settings.h"

namespace vantrel::app {

Text BuildSettingsText(engine::Engine& engine) {
  constexpr char16_t kByteOrderMark = 0xFEFF;
  constexpr char16_t kLineEnd[] = u"\r\n";
  Text lines;
  for (const auto& control : ListSettings(engine, settings::kFormsWithoutSettingsText, FormSets::kAll)) {
    lines += DescribeSetting(engine, *control) + kLineEnd;
  }
  return lines.empty() ? Text() : kByteOrderMark + TimeStamp() + kLineEnd + lines;
}

}  // namespace vantrel::app
