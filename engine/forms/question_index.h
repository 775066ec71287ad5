#pragma once

#include <deque>
#include <vector>

#include "engine/data/page.h"

namespace vantrel::engine {

// Finds the questions that expressions name, without walking the pages.
class QuestionIndex {
 public:
  // To be called whenever pages have come or gone.
  void Rebuild(const std::deque<Page>& pages);

  // The question on this page, else the first one in the page's package list, else null.
  Control* FindQuestion(const Page& page, uint16_t question_id) const;
  // Likewise. Rules have ids of their own.
  Control* FindRule(const Page& page, uint8_t rule_id) const;

 private:
  struct Entry {
    auto Key() const { return std::pair(list, id); }

    uintptr_t list;
    uint16_t id;
    std::shared_ptr<Control> control;
  };

  static Control* Find(const std::vector<Entry>& entries, const Page& page, uint16_t id);

  // Sorted by key, and among equal keys in the order of the pages.
  std::vector<Entry> questions_;
  std::vector<Entry> rules_;
};

}  // namespace vantrel::engine
