#include "app/search/search_page.h"

#include "app/core/question_walk.h"
#include "app/core/session.h"
#include "app/dialogs/dialog_parts.h"
#include "app/dialogs/message_box.h"
#include "app/forms/question_list.h"
#include "engine/engine.h"
#include "platform/board_settings.h"
#include "platform/format.h"
#include "resources/string_ids.h"

namespace vantrel::app {
namespace {

using namespace gui;

constexpr size_t kLongestQuery = 31;
constexpr size_t kMostMatches = 512;

constexpr Size kBody{816, 552};
constexpr Rect kField{0, 0, 544, theme::kRowHeight};
constexpr Rect kResults{0, 104, kBody.width, kBody.height - 104};
constexpr int kButtonWidth = 15 * theme::kGrid;
// Between the field and the rule above the results.
constexpr int kNoteTop = 52;
constexpr auto kNote = MakeStyle(At(0, kNoteTop, kBody.width, theme::kRowHeight), prop::kFontSize(theme::kSmallSize),
                                 prop::kText.normal(theme::kMuted));
constexpr auto kRule = MakeStyle(At(0, kResults.y - theme::kGrid, kBody.width, theme::kRuleThickness),
                                 prop::kBackground.normal(theme::kLine));

bool IsLongEnough(TextView query) { return query.size() > 1 || (query.size() == 1 && IsDigit(query[0])); }

// The query is in upper case. A setting that its form hides would be a result without a row.
std::vector<ControlPtr> FindSearchMatches(engine::Engine& engine, TextView query) {
  std::vector<ControlPtr> matches;
  for (const ControlPtr& question : ListSettings(engine, settings::kFormsWithoutSearch)) {
    const engine::Page& page = engine.tables.pages()[question->page];
    if (engine.tables.form_sets()[page.form_set].Guid != settings::SETUP_FORMSET_GUID) continue;
    const Text prompt = engine.strings.GetHiiString(question->handle, question->prompt, "en-US").value_or(Text());
    if (ToUpperAscii(prompt).find(query) != Text::npos) matches.push_back(question);
    if (matches.size() == kMostMatches) break;
  }
  return matches;
}

class SearchPage final : public Dialog {
 public:
  explicit SearchPage(Session& session)
      : Dialog(session, session.String(strings::kSearchTitle), kBody),
        field_(AddQueryRow()),
        results_(*this, body(), kResults, {.show_help = [](const Text&) {}, .go_to = [](engine::PageIndex) {}}) {
    SetCaption(Add<CTextControl>(body(), kNote), strings::kSearchNote);
    Add<CTextControl>(body(), kRule);
  }

  void Refresh() override { results_.Refresh(); }
  void OnTick() override { results_.Tick(); }

 private:
  CEditControl& AddQueryRow() {
    CEditControl& field = AddField(*this, kField, ValueKind::kText, kLongestQuery);
    field.on_change = [this](const ControlValue&) { RunSearch(); };
    AddQueryButton(kBody.width - 2 * kButtonWidth - 2 * theme::kGrid, strings::kSearchOk, [this] { RunSearch(); });
    AddQueryButton(kBody.width - kButtonWidth, strings::kSearchExit, [this] { Close(); });
    return field;
  }

  void AddQueryButton(int x, EFI_STRING_ID caption, Action action) {
    auto& button = Add<CButtonControl>(body(), At(x, 0, kButtonWidth, kField.height));
    SetCaption(button, caption);
    button.on_activate = std::move(action);
  }

  void RunSearch() {
    const Text query = ToUpperAscii(field_.GetEntry());
    if (!IsLongEnough(query)) {
      ShowMessageBox(session(), Text(), session().String(strings::kQueryTooShort));
      return;
    }
    std::vector<ControlPtr> matches = FindSearchMatches(session().engine(), query);
    const bool found = !matches.empty();
    results_.SetControls(matches);
    UpdateFocusOrder();
    if (found) {
      results_.FocusRow(0);
    } else {
      ShowMessageBox(session(), session().String(strings::kSearchNotFoundTitle),
                     Format(session().String(strings::kSearchNotFound), query));
    }
  }

  CEditControl& field_;
  QuestionList results_;
};

}  // namespace

void OpenSearch(Session& session) {
  if (session.navigator().CurrentMode() != SetupMode::kNone) session.navigator().Open<SearchPage>(session);
}

}  // namespace vantrel::app
