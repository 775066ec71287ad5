/*
 * Parses the setup data built from the board's forms with the engine's own parser, then checks the
 * tabs under the root page and the variables that the engine finds by index.
 */
#include <gmock/gmock.h>

#include "board/main_forms_data.h"
#include "engine/data/setup_data.h"

namespace vantrel::board {
namespace {

TEST(MainForms, TheEngineFindsTheTabsAndItsOwnVariables) {
  const auto data = engine::ParseSetupData(main_forms::kSetupData);
  ASSERT_TRUE(data);

  const auto root = std::ranges::find(data->pages, 10001, &engine::Page::form_id);
  ASSERT_NE(root, data->pages.end());
  std::vector<int> tabs;
  for (const auto& page : data->pages) {
    // A parent is given as a page index, not a form id, hence the lookup of the root first. Pages
    // with bit 0 set are left out.
    if (page.parent == root->index && (page.flags & 1) == 0) tabs.push_back(page.form_id);
  }
  EXPECT_THAT(tabs, testing::ElementsAre(10003, 10004, 10009, 10010, 10013, 10015, 10017, 10018));

  const std::pair<size_t, const char16_t*> roles[] = {
      {0, u"Setup"},         {1, u"PlatformLang"},   {2, u"Timeout"},           {5, u"ORLOKESHSetup"},
      {6, u"IDESecDev"},     {7, u"BootOrder"},      {8, u"LegacyDevOrder"},    {11, u"BootManager"},
      {12, u"BootNowCount"}, {22, u"DriverManager"}, {18, u"DynamicPageCount"}, {23, u"DriverOrder"}};
  // An index past the table makes at() throw, which fails the test.
  for (const auto& [index, name] : roles) EXPECT_TRUE(data->variables.at(index).name == name) << index;
  EXPECT_EQ(data->variables[0].size, 456);
}

}  // namespace
}  // namespace vantrel::board
