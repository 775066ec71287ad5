#pragma once

namespace vantrel::app {

class Session;

// Reads the favourites, and gives them to the advanced page's tab. Once the forms are loaded.
void LoadFavorites(Session& session);

// From the advanced page only: the tree of all questions beside the list of favourites.
void ShowFavoritesPage(Session& session);

}  // namespace vantrel::app
