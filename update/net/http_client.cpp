#include "update/net/http_client.h"

#include "platform/debug.h"
#include "platform/event.h"
#include "platform/result.h"
#include "platform/scoped.h"
#include "update/net/logged.h"

namespace vantrel::update {
namespace {

constexpr uint16_t kHttpPort = 80;
constexpr size_t kPieceSize = 4096;
// The silence limit alone lets a server that sends a byte now and then hold the update for ever. No archive of the
// largest size that we take needs this long on any line that is fit to fetch firmware.
constexpr uint64_t kResponseSeconds = 30 * 60;

}  // namespace

EFI_STATUS HttpClient::Connect(EFI_HANDLE agent, const Station& station, EFI_IPv4_ADDRESS server) {
  agent_ = agent;
  station_ = station;
  server_ = server;
  const EFI_STATUS status = OpenSocket();
  if (EFI_ERROR(status)) Abort();
  return status;
}

EFI_STATUS HttpClient::Disconnect() {
  station_ = {};
  return socket_.Close();
}

void HttpClient::Abort() {
  station_ = {};
  IgnoreStatus(socket_.Abort(), "an abort is the end of the connection, whatever the driver says");
}

EFI_STATUS HttpClient::OpenSocket() {
  return Logged(socket_.Connect(agent_, station_, server_, kHttpPort), "Connect to Flag Fail=%r");
}

Result<Buffer> HttpClient::Get(std::string_view host, std::string_view path, size_t limit,
                               const ProgressCallback& report) {
  if (!station_.controller) return EFI_NOT_STARTED;
  const auto request = BuildHttpRequest(host, path);
  if (!request) return request.status();

  HttpResponse response(limit);
  const bool reused = socket_.connected();
  EFI_STATUS status = Exchange(*request, response, report);
  // Servers close an idle connection, and the user may have taken minutes to consent.
  if (EFI_ERROR(status) && reused && !response.started()) status = Exchange(*request, response, report);
  Debug("net: GET %a: %r, %d of %d bytes", path, status, response.received(), response.total());
  if (EFI_ERROR(status) || response.overran())
    IgnoreStatus(socket_.Abort(), "an abort is the end of the connection, whatever the driver says");
  if (EFI_ERROR(status)) return status;
  return response.TakeBody();
}

EFI_STATUS HttpClient::Exchange(std::string_view request, HttpResponse& response, const ProgressCallback& report) {
  if (!socket_.connected()) RETURN_IF_ERROR(OpenSocket());
  RETURN_IF_ERROR(Logged(socket_.Send(ElementBytes(request)), "GET Fail"));
  const ScopedValue running(progress_, {});
  Event deadline;
  RETURN_IF_ERROR(deadline.StartTimer(TimerRelative, kResponseSeconds * kTimerSecond));
  ByteVector room(kPieceSize);
  while (!response.complete()) {
    if (deadline.Check()) return Logged(EFI_TIMEOUT, "HTTP response too slow: %r");
    const auto piece = socket_.Receive(room);
    if (!piece) return Logged(piece.status(), "HTTP Receive Fail: %r");
    RETURN_IF_ERROR(response.Add(*piece));
    const unsigned before = progress_.Percent();
    progress_ = {response.total(), response.received()};
    if (report && progress_.Percent() != before) report(progress_.Percent());
  }
  return EFI_SUCCESS;
}

}  // namespace vantrel::update
