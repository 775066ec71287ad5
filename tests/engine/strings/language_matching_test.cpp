#include "engine/strings/language_matching.h"

#include <gtest/gtest.h>

namespace vantrel::engine {
namespace {

TEST(MatchBestLanguageTest, PrefersTheWholeCandidateThenItsLastRelativeThenTheNextCandidate) {
  const struct {
    const char* supported;
    const char* first;
    const char* second;
    const char* best;
  } cases[] = {
      {"en-US;fr-FR", "fr", "en-US", "fr-FR"},
      {"en-GB;en-US;en-AU", "en-US", "", "en-US"},
      {"en;en-GB;es-ES", "en-US", "es-ES", "en-GB"},
      {"zh-cht;chs", "chs", "", "chs"},
      {"es-ES;de-DE", "en-US", "de-DE", "de-DE"},
      {"es-ES;;de-DE;", "", "de-DE;es-ES", "de-DE"},
      {"es-ES", "en-US", "-", "none"},
      {"", "en-US", "", "none"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MatchBestLanguage(c.supported, {c.first, c.second}).value_or("none"), c.best) << c.supported;
  }
}

}  // namespace
}  // namespace vantrel::engine
