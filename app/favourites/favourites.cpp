#include "app/favourites/favourites.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/forms/special_controls.h"
#include "platform/board_settings.h"
#include "platform/result.h"

namespace vantrel::app {
namespace {

// The operating system can write the list, and each entry becomes a row on the screen.
constexpr size_t kMostFavourites = 1024;

void MarkAllDeleted(uint8_t deleted) {
  IgnoreStatus(settings::kFavouritesDeleted.WriteIfChanged(BytesOf(deleted)),
               "a mark that cannot be stored only keeps deleted favourites for the next start");
}

}  // namespace

bool IsGeneratedList(engine::Engine& engine, const engine::Control& control) {
  return GetConditionCompareValue(engine, control) == engine::kTemplateCompareValue;
}

Favourites::Favourites(engine::Engine& engine) : engine_(engine) {
  const auto stored = settings::kFavourites.Read();
  if (!stored) {
    if (settings::kFavouritesDeleted.ReadAs<uint8_t>().value_or(0) == 0) AddDefaultFavorites();
    return;
  }
  for (ByteReader in(*stored); in.Remaining() >= sizeof(FAVORITE_ENTRY) && entries_.size() < kMostFavourites;) {
    entries_.push_back(in.Read<FAVORITE_ENTRY>());
  }
}

FAVORITE_ENTRY Favourites::EntryOf(const engine::Control& question) const {
  return {question.ordinal, question.question_id, engine_.tables.pages()[question.page].form_id};
}

std::vector<std::shared_ptr<engine::Control>> Favourites::Questions() const {
  std::vector<std::shared_ptr<engine::Control>> questions;
  for (const FAVORITE_ENTRY& entry : entries_) {
    const auto page = engine_.tables.FindPageByFormSet(settings::SETUP_FORMSET_GUID, entry.FormId);
    if (!page) continue;
    const auto& controls = engine_.tables.pages()[*page].controls;
    const auto found = std::ranges::find_if(controls, [&](const auto& control) { return EntryOf(*control) == entry; });
    if (found != controls.end() && !IsGeneratedList(engine_, **found)) questions.push_back(*found);
  }
  return questions;
}

bool Favourites::AddFavorite(const engine::Control& question) {
  if (entries_.size() == kMostFavourites || std::ranges::count(entries_, EntryOf(question)) != 0) return false;
  entries_.push_back(EntryOf(question));
  MarkAllDeleted(0);
  return true;
}

void Favourites::RemoveFavorite(const engine::Control& question) { std::erase(entries_, EntryOf(question)); }

void Favourites::DeleteAllFavorites() {
  entries_.clear();
  MarkAllDeleted(1);
}

void Favourites::RecoverDefaultFavorites() {
  entries_.clear();
  AddDefaultFavorites();
  MarkAllDeleted(0);
}

void Favourites::AddDefaultFavorites() {
  for (const engine::Page& page : engine_.tables.pages()) {
    if (!page.present()) continue;
    for (const auto& control : page.controls) {
      const bool is_default = std::ranges::any_of(settings::kDefaultFavourites, [&](const auto& favourite) {
        return favourite.form_id == page.form_id && favourite.prompt == control->prompt;
      });
      if (is_default && !IsGeneratedList(engine_, *control)) entries_.push_back(EntryOf(*control));
    }
  }
}

EFI_STATUS Favourites::Save() const {
  const Variable& variable = settings::kFavourites;
  if (entries_.empty()) return variable.Exists() ? variable.Delete() : EFI_SUCCESS;
  return variable.WriteIfChanged(ElementBytes(entries_));
}

}  // namespace vantrel::app
