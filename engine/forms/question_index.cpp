#include "engine/forms/question_index.h"

#include <algorithm>

#include "engine/ifr/accessors.h"

namespace vantrel::engine {

void QuestionIndex::Rebuild(const std::deque<Page>& pages) {
  questions_.clear();
  rules_.clear();
  for (const Page& page : pages) {
    if (!page.present()) continue;
    for (const auto& control : page.controls) {
      const Entry entry{reinterpret_cast<uintptr_t>(page.handle), control->question_id, control};
      if (control->type == ControlType::kRule) rules_.push_back(entry);
      if (IsQuestion(control->opcode())) questions_.push_back(entry);
    }
  }
  std::ranges::stable_sort(questions_, {}, &Entry::Key);
  std::ranges::stable_sort(rules_, {}, &Entry::Key);
}

Control* QuestionIndex::FindQuestion(const Page& page, uint16_t question_id) const {
  return Find(questions_, page, question_id);
}

Control* QuestionIndex::FindRule(const Page& page, uint8_t rule_id) const { return Find(rules_, page, rule_id); }

Control* QuestionIndex::Find(const std::vector<Entry>& entries, const Page& page, uint16_t id) {
  const std::pair key(reinterpret_cast<uintptr_t>(page.handle), id);
  const auto first = std::ranges::lower_bound(entries, key, {}, &Entry::Key);
  if (first == entries.end() || first->Key() != key) return nullptr;
  for (auto entry = first; entry != entries.end() && entry->Key() == key; ++entry) {
    if (entry->control->page == page.index) return entry->control.get();
  }
  return first->control.get();
}

}  // namespace vantrel::engine
