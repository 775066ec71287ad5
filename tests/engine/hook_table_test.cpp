#include <gtest/gtest.h>

#include <string>

#include "engine/hooks/hooks.h"

namespace vantrel::engine {
namespace {

TEST(HookTable, OnlyAHookThatIsNotListedRunsItsFallback) {
  HookTable hooks;
  std::string ran;
  hooks.List(HOOK_AFTER_SAVE, {[&] { ran += "a"; }, [&] { ran += "b"; }});
  hooks.List(HOOK_RESERVED_27, {});
  for (const auto hook : {HOOK_AFTER_SAVE, HOOK_RESERVED_27, HOOK_AFTER_DISCARD})
    hooks.RunHook(hook, [&] { ran += "-"; });
  EXPECT_EQ(ran, "ab-");
}

TEST(HookTable, ResultsAreTheLastOneOrAllOred) {
  HookTable hooks;
  hooks.List(HOOK_RESERVED_10, {[](uint64_t) { return 9; }, [](uint64_t value) { return value + 1; }});
  EXPECT_EQ(hooks.RunHook(HOOK_RESERVED_10, {}, 4), 5u);
  hooks.List(HOOK_POST_SECURITY_CHECK, {[] { return 1; }, [] { return 2; }});
  EXPECT_EQ(hooks.RunHookOred(HOOK_POST_SECURITY_CHECK), 3);
}

}  // namespace
}  // namespace vantrel::engine
