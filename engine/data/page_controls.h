#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/data/control.h"

namespace vantrel::engine {

// The controls of a form, in their order, with what the screen needs of them as a whole. A form may hold tens of
// thousands of controls, each one a visit to memory of its own: the figures are kept as controls are added, so that
// a form is shown without reading every control first.
//
// The list is shared by its copies until one of them is changed, so that the screen can keep the list that it shows
// without copying it, and a driver rebuilding its forms meanwhile changes a list of its own.
class PageControls {
 public:
  using Ptr = std::shared_ptr<Control>;
  using List = std::vector<Ptr>;
  using const_iterator = List::const_iterator;

  const List& all() const { return list_ ? *list_ : Empty(); }
  // The list as it stands now, which the changes to come leave as it is.
  std::shared_ptr<const List> Share() const { return list_; }
  operator std::span<const Ptr>() const { return all(); }
  const_iterator begin() const { return all().begin(); }
  const_iterator end() const { return all().end(); }
  size_t size() const { return all().size(); }
  bool empty() const { return all().empty(); }
  const Ptr& operator[](size_t position) const { return all()[position]; }
  const Ptr& at(size_t position) const { return all().at(position); }
  const Ptr& front() const { return all().front(); }
  const Ptr& back() const { return all().back(); }

  // A control's type and refresh interval count for the figures: they are settled before it is added, and one that
  // must change is replaced.
  void push_back(Ptr control);
  const_iterator insert(const_iterator at, Ptr control);
  void resize(size_t count, const Ptr& filler);
  void Replace(size_t position, Ptr control);
  void clear();

  // The controls that may show on the screen.
  size_t shown() const { return shown_; }
  // The position of the last driver's periodic action, which must be ticked even where no one scrolls to it; the
  // size of the list when there is none.
  size_t last_periodic_action() const { return periodic_end_ ? periodic_end_ - 1 : size(); }

 private:
  static const List& Empty();
  // The list, made this one's own if it is shared.
  List& Own();
  void Count(const Control& control, size_t position);
  void Recount();

  std::shared_ptr<List> list_;
  size_t shown_ = 0;
  // One past the last periodic action; zero for none.
  size_t periodic_end_ = 0;
};

}  // namespace vantrel::engine
