#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <vector>

namespace vantrel::engine {

// Names a hook point and says what its entries look like. Each identifier is declared once, with one signature.
template <typename Signature>
struct Hook {
  uint32_t id;
};

// Board-specific behaviour: for each hook, the functions to run, in order. driver/ fills it before any hook runs.
class HookTable {
 public:
  template <typename Signature>
  using Entry = std::type_identity_t<std::function<Signature>>;

  // A hook that is listed without entries runs nothing, not even its hook point's fallback.
  template <typename Signature>
  void List(Hook<Signature> hook, std::vector<Entry<Signature>> entries) {
    rows_[hook.id] = std::make_unique<TypedRow<Signature>>(std::move(entries));
  }

  // Null when the hook is not listed.
  template <typename Signature>
  const std::vector<Entry<Signature>>* FindHookEntries(Hook<Signature> hook) const {
    const auto row = rows_.find(hook.id);
    return row == rows_.end() ? nullptr : &static_cast<const TypedRow<Signature>&>(*row->second).entries;
  }

  // Runs the hook's entries, or the fallback when the hook is not listed, and returns the last result (zero when
  // nothing ran). An argument taken by value is copied afresh for each entry, so none sees another's changes.
  template <typename R, typename... Arguments>
  R RunHook(Hook<R(Arguments...)> hook, const Entry<R(Arguments...)>& fallback,
            std::type_identity_t<Arguments>... arguments) const {
    const auto* entries = FindHookEntries(hook);
    if (!entries) return fallback ? fallback(arguments...) : R();
    if (entries->empty()) return R();
    for (size_t i = 0; i + 1 < entries->size(); ++i) (*entries)[i](arguments...);
    return entries->back()(arguments...);
  }

  // For a hook point with nothing to do by default.
  void RunHook(Hook<void()> hook) const { RunHook(hook, {}); }

  // As RunHook, but returns the bitwise OR of all results.
  uint8_t RunHookOred(Hook<uint8_t()> hook, const Entry<uint8_t()>& fallback = {}) const {
    const auto* entries = FindHookEntries(hook);
    if (!entries) return fallback ? fallback() : 0;
    uint8_t result = 0;
    for (const auto& entry : *entries) result |= entry();
    return result;
  }

 private:
  struct Row {
    virtual ~Row() = default;
  };

  template <typename Signature>
  struct TypedRow final : Row {
    explicit TypedRow(std::vector<Entry<Signature>> list) : entries(std::move(list)) {}
    std::vector<Entry<Signature>> entries;
  };

  std::map<uint32_t, std::unique_ptr<Row>> rows_;
};

}  // namespace vantrel::engine
