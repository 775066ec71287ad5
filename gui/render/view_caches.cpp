#include "gui/render/view_caches.h"

#include <algorithm>

#include "gui/render/view_painting.h"

namespace vantrel::gui {
namespace {

// Pages that another covers are still on the screen; this bounds what they can hold on to.
constexpr size_t kBudgetInScreens = 3;

}  // namespace

const Bitmap* CViewCaches::Get(CView& view) {
  auto entry = std::ranges::find_if(entries_, [&](const Entry& candidate) { return candidate.view == &view; });
  if (entry == entries_.end()) entry = entries_.insert(entry, Entry{.view = &view});
  entry->used = true;

  Bitmap& picture = entry->picture;
  if (picture.GetSize() != view.GetSize()) {
    picture = Bitmap::Create(view.GetSize()).value_or({});
    if (picture.IsEmpty()) return nullptr;
    view.cache_is_stale_ = true;
  }
  // Cleared before drawing, so that a request that the controller makes meanwhile stands.
  if (std::exchange(view.cache_is_stale_, false)) {
    Canvas canvas(picture);
    canvas.Clear();
    DrawContent(view, canvas);
    picture.DetectOpacity();
  }
  return &picture;
}

void CViewCaches::Trim(const Rect& screen) {
  child_spans_.Trim();
  std::erase_if(entries_, [&](const Entry& entry) {
    return !entry.view || !MapToScreen(*entry.view, entry.view->GetLocalBounds()).Intersects(screen);
  });
  size_t pixels = 0;
  for (const Entry& entry : entries_) pixels += entry.picture.Samples().size();
  if (pixels > kBudgetInScreens * screen.width * screen.height) {
    std::erase_if(entries_, [](const Entry& entry) { return !entry.used; });
  }
  for (Entry& entry : entries_) entry.used = false;
}

}  // namespace vantrel::gui
