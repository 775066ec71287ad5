#pragma once

namespace vantrel::app {

class AdvancedPage;
class Session;

// Reads the favourites. Once the forms are loaded.
void LoadFavorites(Session& session);
// Gives them to the page's favourites' tab.
void ListFavourites(Session& session, AdvancedPage& page);

// From the advanced page only: the tree of all questions beside the list of favourites.
void ShowFavoritesPage(Session& session);

}  // namespace vantrel::app
