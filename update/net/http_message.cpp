#include "update/net/http_message.h"

#include "platform/format.h"
#include "update/net/scan.h"

namespace vantrel::update {
namespace {

constexpr size_t kMaxPath = 127;
constexpr size_t kMaxRequest = 1023;
constexpr size_t kMaxHead = 4096;
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kHeadEnd = "\r\n\r\n";

bool IsVisible(char c) { return IsPrintable(c) && c != ' '; }

std::string EncodePath(std::string_view path) {
  std::string encoded;
  for (const char c : path) {
    encoded += IsVisible(c) && c != '#' ? std::string(1, c) : FormatAscii("%%%02X", static_cast<uint8_t>(c));
  }
  return encoded;
}

bool SaysOk(std::string_view status_line) {
  return TakeUntil(status_line, " ").starts_with("HTTP/") && TakeUntil(status_line, " ") == "200";
}

// Nothing when the head does not announce a plain body of one known length.
std::optional<uint64_t> BodyLength(std::string_view head) {
  if (!SaysOk(TakeUntil(head, kLineEnd))) return std::nullopt;
  std::optional<uint64_t> length;
  while (!head.empty()) {
    std::string_view field = TakeUntil(head, kLineEnd);
    const std::string_view name = TakeUntil(field, ":");
    if (EqualsIgnoringCase(name, "Transfer-Encoding")) return std::nullopt;
    if (!EqualsIgnoringCase(name, "Content-Length")) continue;
    const auto value = ParseUnsigned(Widen(TrimBlanks(field)));
    if (!value || (length && length != value)) return std::nullopt;
    length = value;
  }
  return length;
}

}  // namespace

Result<std::string> BuildHttpRequest(std::string_view host, std::string_view path) {
  if (!path.starts_with('/') || path.size() > kMaxPath) return EFI_INVALID_PARAMETER;
  if (host.empty() || !std::ranges::all_of(host, IsVisible)) return EFI_INVALID_PARAMETER;
  std::string request = FormatAscii("GET %a HTTP/1.1\r\nAccept: */*\r\nHost: %a\r\nConnection: Keep-Alive\r\n\r\n",
                                    EncodePath(path), host);
  if (request.size() > kMaxRequest) return EFI_INVALID_PARAMETER;
  return request;
}

EFI_STATUS HttpResponse::Add(Bytes piece) {
  if (!has_head_) RETURN_IF_ERROR(AddToHead(piece));
  const size_t copied = CopyBytes(body_.bytes().subspan(received_), piece);
  received_ += copied;
  overran_ |= copied < piece.size();
  return EFI_SUCCESS;
}

EFI_STATUS HttpResponse::AddToHead(Bytes& piece) {
  while (!head_.ends_with(kHeadEnd)) {
    if (piece.empty()) return EFI_SUCCESS;
    if (head_.size() == kMaxHead) return kHttpFailure;
    head_ += static_cast<char>(piece.front());
    piece = piece.subspan(1);
  }
  const auto length = BodyLength(head_);
  if (!length) return kHttpFailure;
  auto body = Buffer::Allocate(*length, body_limit_);
  if (!body) return body.status();
  body_ = *std::move(body);
  has_head_ = true;
  return EFI_SUCCESS;
}

}  // namespace vantrel::update
