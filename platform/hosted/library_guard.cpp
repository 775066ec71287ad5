#include "platform/adapters/library_guard.h"

namespace vantrel {

// An operating system already gives the libraries their red zone and their thread block.
LibraryGuard::LibraryGuard() : saved_flags_(0), saved_fs_base_(0) {}

LibraryGuard::~LibraryGuard() {
  static_cast<void>(saved_flags_);
  static_cast<void>(saved_fs_base_);
}

}  // namespace vantrel
