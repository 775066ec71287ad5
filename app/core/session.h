#pragma once

#include <memory>
#include <vector>

#include "app/core/navigator.h"
#include "engine/values/variable_cache.h"
#include "gui/runtime/runtime.h"
#include "platform/type_registry.h"

namespace vantrel::boot {
struct BootManager;
}
namespace vantrel::engine {
struct Engine;
}

namespace vantrel::app {

// One run of the graphical setup: the screen, the pages, and whatever else is to be forgotten when it ends.
class Session {
 public:
  Session(boot::BootManager& boot, gui::CRuntime& runtime);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  boot::BootManager& boot() const { return boot_; }
  engine::Engine& engine() const { return engine_; }
  gui::CRuntime& runtime() const { return runtime_; }
  Navigator& navigator() { return navigator_; }

  // The run's one `T(session)`, a main page or the state of a feature. It is made on first use.
  template <typename T>
  T& Get() {
    if (T* found = Find<T>()) return *found;
    return parts_.Add(std::make_shared<T>(*this));
  }
  // Null until it is made.
  template <typename T>
  T* Find() const {
    return parts_.Find<T>();
  }
  // Whether that main page is shown, with no dialog over it.
  template <typename T>
  bool IsShowing() const {
    const T* page = Find<T>();
    return page && page->IsCurrent();
  }
  // All that exist, shown or not.
  std::vector<Page*> pages() const { return pages_; }

  // One of the driver's strings, and one of a package list. Empty when there is none.
  Text String(EFI_STRING_ID id) const;
  Text String(EFI_HII_HANDLE handle, EFI_STRING_ID id) const;
  // A byte of the working copy of `Setup`; 0 when it has no such byte.
  uint8_t SetupByte(size_t offset) const;

  // Loads the forms and their values, once in a run.
  EFI_STATUS LoadSetup();
  bool setup_loaded() const { return setup_loaded_; }
  // The working copy as it was loaded.
  engine::VariableCache& snapshot() { return snapshot_; }

  // Gives the screen and the pointer to `launch`, which starts another program, and takes them back when it returns.
  void RunOutside(const Action& launch);
  // Shows the current page with the values and the language as they are now.
  void RefreshCurrentPage();
  // Ends the run after this pass of the loop. The machine resets then if the engine's state asks for that.
  void Leave() { runtime_.events().ExitMainLoop(); }

 private:
  friend class Page;

  void Tick();

  boot::BootManager& boot_;
  engine::Engine& engine_;
  gui::CRuntime& runtime_;
  std::vector<Page*> pages_;
  engine::VariableCache snapshot_;
  bool setup_loaded_ = false;
  Navigator navigator_{runtime_};
  TypeRegistry parts_;
  gui::CTimer timer_{runtime_.root(), [this] { Tick(); }};
};

}  // namespace vantrel::app
