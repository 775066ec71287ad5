#pragma once

#include <string>

#include "platform/buffer.h"

namespace vantrel::update {

// What the network interfaces return for a response that they cannot use: every bit set.
inline constexpr auto kHttpFailure = static_cast<EFI_STATUS>(~uint64_t{0});

// A GET. The path comes from the index, so whatever would break the request line is percent-encoded.
// EFI_INVALID_PARAMETER for a path that is not absolute, a host that is none, or either too long.
Result<std::string> BuildHttpRequest(std::string_view host, std::string_view path);

// Collects one response from the pieces in which it arrives. It must have the status 200 and a Content-Length.
class HttpResponse {
 public:
  explicit HttpResponse(size_t body_limit) : body_limit_(body_limit) {}

  // After a failure the response is of no further use.
  EFI_STATUS Add(Bytes piece);

  bool started() const { return !head_.empty(); }
  bool complete() const { return has_head_ && received_ == body_.size(); }
  // More came than was announced, so the next response on this connection cannot be found.
  bool overran() const { return overran_; }
  size_t total() const { return body_.size(); }
  size_t received() const { return received_; }
  Buffer TakeBody() { return std::move(body_); }

 private:
  // Takes the head's share off the piece.
  EFI_STATUS AddToHead(Bytes& piece);

  size_t body_limit_;
  std::string head_;
  bool has_head_ = false;
  bool overran_ = false;
  Buffer body_;
  size_t received_ = 0;
};

}  // namespace vantrel::update
