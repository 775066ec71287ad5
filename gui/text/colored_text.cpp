#include "gui/text/colored_text.h"

#include <algorithm>
#include <array>

#include "gui/theme.h"

namespace vantrel::gui {
namespace {

constexpr std::array<TextView, 2> kOpenings = {u"\x1B[", u"\\x1b["};
constexpr size_t kMaxParameterLength = 8;
constexpr uint64_t kFirstCode = 30;

size_t OpeningLength(TextView text) {
  const auto* opening = std::ranges::find_if(kOpenings, [&](TextView form) { return text.starts_with(form); });
  return opening == kOpenings.end() ? 0 : opening->size();
}

std::optional<Color> ColorOf(TextView parameters) {
  parameters = parameters.substr(0, kMaxParameterLength);
  const size_t first = parameters.find(u';');
  if (first == TextView::npos) return std::nullopt;
  const size_t second = parameters.find(u';', first + 1);
  if (second == TextView::npos) return std::nullopt;
  const uint64_t code = ParseUnsigned(parameters.substr(first + 1, second - first - 1)).value_or(0);
  const bool known = code >= kFirstCode && code < kFirstCode + std::size(theme::kTextCodeColours);
  return known ? theme::kTextCodeColours[code - kFirstCode] : kBlack;
}

}  // namespace

CColoredText::CColoredText(TextView source) {
  plain_.reserve(source.size());
  while (!source.empty()) {
    // Up to where an escape may open, the text is taken as it stands.
    const auto mark = std::ranges::find_if(source, [](char16_t unit) { return unit == u'\x1B' || unit == u'\\'; });
    const auto plain = static_cast<size_t>(mark - source.begin());
    plain_.append(source.substr(0, plain));
    source.remove_prefix(plain);
    if (source.empty()) break;
    const size_t opening = OpeningLength(source);
    if (opening == 0) {
      plain_ += source.front();
      source.remove_prefix(1);
      continue;
    }
    const size_t end = source.find(u'm', opening);
    if (end == TextView::npos) break;
    if (const auto color = ColorOf(source.substr(opening, end - opening))) changes_.push_back({plain_.size(), *color});
    source.remove_prefix(end + 1);
  }
}

Color CColoredText::ColorAt(size_t index, Color initial) const {
  const auto next = std::ranges::upper_bound(changes_, index, {}, &Change::index);
  return next == changes_.begin() ? initial : std::prev(next)->color;
}

}  // namespace vantrel::gui
