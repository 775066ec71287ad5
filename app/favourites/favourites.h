#pragma once

#include <memory>
#include <vector>

#include "engine/data/control.h"

// One element of `MyFav`.
struct FAVORITE_ENTRY {
  uint16_t Ordinal;
  uint16_t QuestionId;
  uint16_t FormId;

  bool operator==(const FAVORITE_ENTRY&) const = default;
};
static_assert(sizeof(FAVORITE_ENTRY) == 6);

namespace vantrel::engine {
struct Engine;
}

namespace vantrel::app {

// The questions that the user has collected. The list reaches its variable only when setup is saved.
class Favourites {
 public:
  // The stored list; without one the board's, unless the user has deleted all.
  explicit Favourites(engine::Engine& engine);

  // An entry whose question is gone has none here, but stays in the list.
  std::vector<std::shared_ptr<engine::Control>> Questions() const;

  // False when it is there already, or the list is full.
  bool AddFavorite(const engine::Control& question);
  void RemoveFavorite(const engine::Control& question);
  void DeleteAllFavorites();
  void RecoverDefaultFavorites();

  EFI_STATUS Save() const;

 private:
  FAVORITE_ENTRY EntryOf(const engine::Control& question) const;
  void AddDefaultFavorites();

  engine::Engine& engine_;
  std::vector<FAVORITE_ENTRY> entries_;
};

// It stands for rows that are made at run time, and so cannot be a favourite.
bool IsGeneratedList(engine::Engine& engine, const engine::Control& control);

}  // namespace vantrel::app
