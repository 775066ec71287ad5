#pragma once

#include <optional>

#include "engine/data/variable.h"
#include "engine/values/variable_cache.h"

namespace vantrel::engine {

struct Engine;

// Whether the variable is kept in NVRAM under its own name, and not by the driver that declared it.
bool IsDirectVariable(VariableIndex index, const SetupVariable& variable);

// A stored record that the forms give a size: stored at any other, it was damaged. The engine's own rows, such as the
// language, the orders, the user's defaults and the password record, are left to their own rules.
bool HasFixedSize(VariableIndex index, const SetupVariable& variable);

// The language and the three orders: what a control sees of them is not what the store holds.
constexpr bool IsTranslatedVariable(VariableIndex index) {
  return index == kLanguageVariable || index == kBootOrderVariable || index == kLegacyOrderVariable ||
         index == kDriverOrderVariable;
}

// The values of the setup variables. The user edits the working copy, and nothing but the language reaches a store
// before it is saved. An index beyond the variable list, or no bytes, is EFI_INVALID_PARAMETER throughout.
class ValueCaches {
 public:
  enum class Source { kWorkingCopy, kDefaults };

  explicit ValueCaches(Engine& engine) : engine_(engine) {}

  VariableCache& working() { return working_; }
  VariableCache& standard_defaults() { return standard_defaults_; }
  VariableCache& manufacturing_defaults() { return manufacturing_defaults_; }

  // ---- The stores

  // The variable as its store holds it; never empty. That of a cache-only variable is the working copy.
  Result<Buffer> GetSetupVariable(VariableIndex index);
  // Writes to the store, unless the variable is never written, and reloads the working entry from it.
  EFI_STATUS SetSetupVariable(VariableIndex index, Bytes value);
  // The same, but the working copy stays as it is, and a store that holds these bytes already is spared the write.
  EFI_STATUS WriteStoreIfChanged(VariableIndex index, Bytes value);

  // ---- The values of controls

  // Reads the standard defaults when there is no working copy. The language is given as its index.
  EFI_STATUS ReadCachedBytes(VariableIndex index, size_t offset, MutableBytes destination,
                             Source source = Source::kWorkingCopy);
  // An edit. A language index is stored at once as its code, and a choice in an order moves the other entries.
  [[nodiscard]] EFI_STATUS WriteCachedBytes(VariableIndex index, size_t offset, Bytes value);
  // Without storing the language, running the hook or setting the settings-changed flag.
  [[nodiscard]] EFI_STATUS WriteCachedBytesQuiet(VariableIndex index, size_t offset, Bytes value);
  // An edit whose bytes are in the cache's own form already.
  EFI_STATUS WriteUntranslated(VariableIndex index, size_t offset, Bytes value);

  // Raw access to any cache. An empty entry is loaded from the store first; only a write does without.
  EFI_STATUS ReadCacheBytes(VariableCache& cache, VariableIndex index, size_t offset, MutableBytes destination);
  EFI_STATUS WriteCacheBytes(VariableCache& cache, VariableIndex index, size_t offset, Bytes value);

  // ---- Whole entries

  // At most `size` bytes of a working entry, or with 0 all. EFI_NOT_READY when there is no working copy.
  Result<Buffer> CopyCachedVariable(VariableIndex index, size_t size = 0) const;
  // From the working copy when there is one, else from the store.
  Result<Buffer> GetVariableValue(VariableIndex index);
  // Reads the store again; the entry stays when that gives nothing.
  void ReplaceCacheEntry(VariableCache& cache, VariableIndex index);
  // The same for the working copy, which is built when there is none.
  void RefreshStoredValue(VariableIndex index);

  // ---- Building and releasing

  // A copy of what the stores hold. They are read once while the graphical setup runs, and each time before that.
  Result<VariableCache> BuildStoredValues();
  void FreeStoredValues() { stored_.Clear(); }
  // Builds the working copy anew; `defaults` supplies the variables that their stores lack. A copy that replaces
  // another reads the stores again, for a save may have changed them, unless they were read just now for this copy.
  enum class Stores { kReadAgain, kJustRead };
  EFI_STATUS BuildVariableCache(const VariableCache* defaults = nullptr, Stores stores = Stores::kReadAgain);
  void FreeWorkingCopy() { working_.Clear(); }
  // The fixed-size variables that the store holds at another size.
  std::vector<VariableIndex> FindMisfitVariables();

  // Loads the variables from `old_count` on, which a package list has just brought, and the defaults of its pages.
  void GrowValueCaches(EFI_HII_HANDLE handle, size_t old_count);

  // The language is stored as soon as it is chosen, so a discard needs to be told what it was before.
  void KeepLanguage();
  EFI_STATUS RestoreKeptLanguage();

  std::optional<VariableIndex> FindVariableByVarStoreId(uint32_t id = kResetPendingVarStoreId) const;

 private:
  // Null beyond the list.
  SetupVariable* FindVariable(VariableIndex index) const;
  EFI_STATUS WriteStore(VariableIndex index, Bytes value);
  EFI_STATUS PrepareEntry(VariableCache& cache, VariableIndex index, size_t size);
  EFI_STATUS StartAbsentEntry(VariableIndex index);
  EFI_STATUS FinishEdit(VariableIndex index, EFI_STATUS status);
  void FitToDefault(VariableIndex index, const VariableCache& defaults);

  Engine& engine_;
  VariableCache stored_;
  VariableCache working_;
  VariableCache standard_defaults_;
  VariableCache manufacturing_defaults_;
  Buffer kept_language_;
};

}  // namespace vantrel::engine
