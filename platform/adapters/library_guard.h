#pragma once

#include <cstdint>

namespace vantrel {

// Must be alive during every call into a third-party archive.
//
// Those archives were compiled for a system where the 128 bytes under the stack pointer are safe and FS points at a
// thread block that holds the stack canary. Firmware gives neither, so the guard masks interrupts and points FS at a
// block of ours. The clock and the keyboard wait meanwhile: hold it for one short piece of work at a time.
//
// Guards nest, and allocating under one is fine. Any other firmware call would unmask interrupts: make none.
class LibraryGuard {
 public:
  LibraryGuard();
  ~LibraryGuard();
  LibraryGuard(const LibraryGuard&) = delete;
  LibraryGuard& operator=(const LibraryGuard&) = delete;

 private:
  uint64_t saved_flags_ = 0;
  uint64_t saved_fs_base_ = 0;
};

}  // namespace vantrel
