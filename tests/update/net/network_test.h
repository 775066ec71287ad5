#pragma once

#include <gmock/gmock.h>

#include <random>

#include "board/ip4_config.h"
#include "tests/simulator/network/network_card.h"
#include "tests/support/download_site.h"
#include "update/net/connection.h"

namespace vantrel::update {

// A machine with one network card and a stick, and a host whose newest image is neither its first nor its last.
class NetworkTest : public testing::Test {
 protected:
  static constexpr uint64_t kLimitMs = 200'000;

  NetworkTest() {
    machine.processor().set_poll_time(20 * sim::kMillisecond);
    std::generate(image.begin(), image.end(), std::minstd_rand());
    sim::PublishImage(lan, 2007, BytesOf("older"));
    archive = &sim::PublishImage(lan, 2100, image);
    sim::PublishImage(lan, 2050, BytesOf("old"));
  }

  sim::NetworkCard& AddCard(sim::Lan& behind) {
    return machine.Attach<sim::NetworkCard>(std::ref(machine), std::ref(behind));
  }

  EFI_STATUS Connect(const LinkChoice& link = ByDhcp{}) {
    return machine.Call([&] { return connection->Connect(link); }, kLimitMs);
  }

  // Index and download. A success must have brought the newest image.
  EFI_STATUS Fetch(const ProgressCallback& report = {}) {
    const auto update = machine.Call([&] { return connection->FindUpdate(); }, kLimitMs);
    if (!update) return update.status();
    if (!*update) return EFI_ALREADY_STARTED;
    const auto fetched = machine.Call([&] { return connection->Download(**update, report); }, kLimitMs);
    EXPECT_TRUE(!fetched || SameBytes(*fetched, image));
    return fetched.status();
  }

  EFI_STATUS Update(const LinkChoice& link = ByDhcp{}) {
    RETURN_IF_ERROR(Connect(link));
    return Fetch();
  }

  sim::Lan lan;
  sim::Lan second_lan;
  ByteVector image = ByteVector(20'000);
  std::string* archive = nullptr;
  sim::Machine machine;
  sim::FileTree& stick = machine.AddDisk(sim::Bus::kUsb).files();
  sim::NetworkCard& card = AddCard(lan);
  board::Ip4Config ip4_config;
  std::optional<Connection> connection{machine.image_handle()};
};

}  // namespace vantrel::update
