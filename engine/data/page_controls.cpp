#include "engine/data/page_controls.h"

namespace vantrel::engine {

const PageControls::List& PageControls::Empty() {
  static const List empty;
  return empty;
}

PageControls::List& PageControls::Own() {
  if (!list_) {
    list_ = std::make_shared<List>();
  } else if (list_.use_count() > 1) {
    list_ = std::make_shared<List>(*list_);
  }
  return *list_;
}

void PageControls::Count(const Control& control, size_t position) {
  if (control.shown()) ++shown_;
  if (control.periodic_action() && position >= periodic_end_) periodic_end_ = position + 1;
}

void PageControls::Recount() {
  shown_ = 0;
  periodic_end_ = 0;
  for (size_t i = 0; i < size(); ++i) Count(*all()[i], i);
}

void PageControls::push_back(Ptr control) {
  Count(*control, size());
  Own().push_back(std::move(control));
}

PageControls::const_iterator PageControls::insert(const_iterator at, Ptr control) {
  const auto position = static_cast<size_t>(at - begin());
  if (periodic_end_ > position) ++periodic_end_;
  Count(*control, position);
  List& list = Own();
  return list.insert(list.begin() + static_cast<ptrdiff_t>(position), std::move(control));
}

void PageControls::resize(size_t count, const Ptr& filler) {
  if (count < size()) {
    Own().resize(count);
    return Recount();
  }
  for (size_t i = size(); i < count; ++i) Count(*filler, i);
  Own().resize(count, filler);
}

void PageControls::Replace(size_t position, Ptr control) {
  const Control& old = *all()[position];
  const bool recount = old.shown() != control->shown() || old.periodic_action() != control->periodic_action();
  Own()[position] = std::move(control);
  if (recount) Recount();
}

void PageControls::clear() {
  // A list that is shared stays as it is for the others.
  list_.reset();
  shown_ = 0;
  periodic_end_ = 0;
}

}  // namespace vantrel::engine
