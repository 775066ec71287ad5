#include "platform/type_registry.h"

#include <gtest/gtest.h>

#include <string>

namespace vantrel {
namespace {

struct Base {
  int value;
};
struct Derived : Base {};
// Laid out as Base is, so only the key tells them apart.
struct Twin {
  int value;
};

TEST(TypeRegistry, FindsOnlyTheExactClassTheFirstOrTheLatest) {
  TypeRegistry registry;
  registry.Add(std::make_shared<Base>(Base{1}));
  registry.Add(std::make_shared<Derived>(Derived{{2}}));
  registry.Add(std::make_shared<Base>(Base{3}));

  EXPECT_EQ(registry.Find<Base>()->value, 1);
  EXPECT_EQ(registry.FindLatest<Base>()->value, 3);
  EXPECT_EQ(registry.Find<Derived>()->value, 2);
  EXPECT_EQ(registry.Find<Twin>(), nullptr);
  EXPECT_EQ(registry.FindLatest<Twin>(), nullptr);
  EXPECT_NE(TypeKeyOf<Base>(), TypeKeyOf<Twin>());
}

// Notes its name, and then whom it finds of its class, as it goes.
struct Noting {
  Noting(TypeRegistry& registry, std::string& log, char name) : registry(registry), log(log), name(name) {}
  ~Noting() {
    const Noting* found = registry.FindLatest<Noting>();
    log += {name, found ? found->name : '-', ' '};
  }
  Noting(const Noting&) = delete;
  Noting& operator=(const Noting&) = delete;

  TypeRegistry& registry;
  std::string& log;
  char name;
};

TEST(TypeRegistry, ClearLetsGoOfTheLatestFirstAndNoneFindsItselfWhileItGoes) {
  std::string log;
  TypeRegistry registry;
  for (const char name : {'a', 'b', 'c'}) registry.Add(std::make_shared<Noting>(registry, log, name));
  registry.Clear();
  EXPECT_EQ(log, "cb ba a- ");
  EXPECT_EQ(registry.Find<Noting>(), nullptr);
}

}  // namespace
}  // namespace vantrel
