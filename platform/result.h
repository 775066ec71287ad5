#pragma once

#include <optional>
#include <type_traits>
#include <utility>

#include "platform/uefi/status.h"

namespace vantrel {

// A value, or the status that says why there is none.
template <typename T>
class [[nodiscard]] Result {
 public:
  Result(EFI_STATUS failure) : status_(failure) {}
  Result(T&& value) : value_(std::move(value)) {}
  Result(const T& value) : value_(value) {}

  explicit operator bool() const { return value_.has_value(); }
  EFI_STATUS status() const { return status_; }

  T& operator*() & { return *value_; }
  const T& operator*() const& { return *value_; }
  // By value, so that `for (x : *Call())` does not walk a dead temporary.
  T operator*() && { return std::move(*value_); }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }

  T value_or(T fallback) const& { return value_ ? *value_ : std::move(fallback); }
  T value_or(T fallback) && { return value_ ? std::move(*value_) : std::move(fallback); }

 private:
  std::optional<T> value_;
  EFI_STATUS status_ = EFI_SUCCESS;
};

// Where a failure changes nothing that the caller could do, the caller says so here rather than dropping the status,
// so that every other dropped status stays a compile error.
constexpr void IgnoreStatus(EFI_STATUS status, const char* why) {}

// For a series of steps that goes on when one of them fails.
class FirstFailure {
 public:
  void Add(EFI_STATUS status) {
    if (EFI_ERROR(status) && !EFI_ERROR(status_)) status_ = status;
  }
  EFI_STATUS status() const { return status_; }

 private:
  EFI_STATUS status_ = EFI_SUCCESS;
};

}  // namespace vantrel

// Leaves the enclosing function, which returns EFI_STATUS or a Result, when the call fails.
#define RETURN_IF_ERROR(call)                                                  \
  do {                                                                         \
    if (const EFI_STATUS failure = (call); EFI_ERROR(failure)) return failure; \
  } while (false)
