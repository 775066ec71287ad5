#include "board/pppoe_session_log.h"

#include <cstring>

#include "platform/debug.h"
#include "platform/format.h"
#include "platform/protocol.h"
#include "platform/result.h"

namespace vantrel::board {
namespace {

constexpr uint64_t kLookEvery = 100 * kTimerMillisecond;

}  // namespace

PppoeSessionLog::PppoeSessionLog() {
  const auto arrived = [this] {
    if (record_ || !(record_ = LocateProtocol<PPPOE_DATA_PROTOCOL>())) return;
    watch_.Close();
    Look();
    IgnoreStatus(timer_.StartTimer(TimerPeriodic, kLookEvery, [this] { Look(); }),
                 "without the timer the session is looked at only once");
  };
  IgnoreStatus(watch_.WatchProtocol(PPPOE_DATA_PROTOCOL::kGuid, arrived),
               "without the watch the board goes on as if the protocol never came");
}

void PppoeSessionLog::Look() {
  if (std::memcmp(seen_.data(), record_, seen_.size()) == 0) return;
  std::memcpy(seen_.data(), record_, seen_.size());
  if (!record_->Active) return Debug("board: PPPoE session over");
  std::string bytes;
  for (const uint8_t byte : seen_) bytes += FormatAscii("%02x", byte);
  Debug("board: PPPoE session %a", bytes);
}

}  // namespace vantrel::board
