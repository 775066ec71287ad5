#pragma once

#include <functional>
#include <optional>

#include "update/net/connection.h"

namespace vantrel::app {
class Session;
}

namespace vantrel::update {

// True when the network stack is on. Otherwise it asks, and on consent switches it on and resets into the flash tool.
bool EnsureNetworkStackEnabled(app::Session& session);

// The dialogs from the choice of a link to a downloaded image.
class OnlineUpdate {
 public:
  // `show_busy` is called with true before a wait that has no progress box, and with false after it; `show_online`
  // once the index has been read.
  OnlineUpdate(app::Session& session, Connection& connection, std::function<void(bool)> show_busy,
               std::function<void()> show_online)
      : session_(session),
        connection_(connection),
        show_busy_(std::move(show_busy)),
        show_online_(std::move(show_online)) {}

  // The image, which nothing has checked yet. Nothing when the user gave up, or has been told why there is none.
  std::optional<Buffer> FetchImage();

 private:
  bool ConnectToInternet();
  bool Connect(const LinkChoice& link);
  std::optional<IndexEntry> CheckOnlineBiosVersion();
  std::optional<Buffer> Download(const IndexEntry& entry);

  app::Session& session_;
  Connection& connection_;
  std::function<void(bool)> show_busy_;
  std::function<void()> show_online_;
  ByFixedAddress typed_address_;
};

}  // namespace vantrel::update
