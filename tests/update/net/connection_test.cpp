#include "platform/board_settings.h"
#include "platform/pool.h"
#include "platform/protocol.h"
#include "platform/protocols/network_client.h"
#include "platform/uefi/rng.h"
#include "tests/update/net/network_test.h"

namespace vantrel::update {
namespace {

using sim::Lan;
using testing::ElementsAre;

constexpr ByFixedAddress kFixed = {{{192, 0, 2, 7}}, Lan::kMask, Lan::kRouter, {{192, 0, 2, 2}}};

// Nothing that is not checked yet goes to a stick, nor by the name that the archive gives.
TEST_F(NetworkTest, FetchesTheNewestImageAndLeavesTheSticksAlone) {
  stick.Put(u"K770-2100.CAP", ByteVector(2 * image.size(), 0xEE));

  ASSERT_EQ(Connect(), EFI_SUCCESS);
  unsigned reached = 0;
  ASSERT_EQ(Fetch([&](unsigned percent) { EXPECT_GT(percent, std::exchange(reached, percent)); }), EFI_SUCCESS);

  EXPECT_EQ(reached, 100U);
  EXPECT_THAT(lan.asked_servers, ElementsAre(settings::kPublicResolver));
  EXPECT_THAT(lan.clients, ElementsAre(Lan::kLease));
  EXPECT_EQ(lan.requests.back(),
            "GET /pub/bios/K770-2100.zip HTTP/1.1\r\nAccept: */*\r\nHost: download.vantrel.example\r\n"
            "Connection: Keep-Alive\r\n\r\n");
  EXPECT_EQ(stick.Get(u"K770-2100.CAP"), ByteVector(2 * image.size(), 0xEE));
  EXPECT_THAT(stick.List(), ElementsAre(u"K770-2100.CAP"));
}

TEST_F(NetworkTest, AnEqualVersionOnTheSecondSiteIsUpToDate) {
  EXPECT_EQ(settings::kFtmActiveFlag.WriteAs<uint8_t>(0), EFI_SUCCESS);
  lan.files["/pub/Vantrel/mb/idx/Z2/CORVAN-K770-Q.idx"] = "<version>2006\n<release-date>1/1/2026\n<path>/a.zip\n";
  EXPECT_EQ(Update(), EFI_ALREADY_STARTED);
  EXPECT_TRUE(connection->connected());
  EXPECT_THAT(lan.requests, ElementsAre(testing::HasSubstr("Host: mirror.")));
}

TEST_F(NetworkTest, TheCableMayBeInTheSecondPort) {
  second_lan = lan;
  lan.plugged = false;
  AddCard(second_lan);
  EXPECT_EQ(Update(), EFI_SUCCESS);
  EXPECT_EQ(Update(kFixed), EFI_SUCCESS);
  EXPECT_THAT(second_lan.clients, ElementsAre(Lan::kLease, kFixed.address));
  EXPECT_EQ(card.children(), 0U);
}

TEST_F(NetworkTest, PppoeMovesToTheSecondPortWithCredentialsCutToSize) {
  static constexpr PppAddresses kGranted = {{{203, 0, 113, 9}}, {{203, 0, 113, 53}}};
  struct Link : PppoeLink {
    explicit Link(bool grants) : session(grants ? Result<PppAddresses>(kGranted) : EFI_UNSUPPORTED) {}
    EFI_STATUS Discovery() override { return EFI_SUCCESS; }
    Result<PppAddresses> Session() override { return session; }
    EFI_STATUS Stop() override { return EFI_SUCCESS; }
    Result<PppAddresses> session;
  };
  second_lan = lan;
  EFI_HANDLE second = AddCard(second_lan).handle();
  connection.emplace(machine.image_handle(), [&](EFI_HANDLE port, std::string_view name, std::string_view password) {
    EXPECT_EQ(name, std::string(40, 'n'));
    EXPECT_EQ(password, "secret");
    return Result<std::unique_ptr<PppoeLink>>(std::make_unique<Link>(port == second));
  });
  EXPECT_EQ(Update(ByPppoe{Text(50, u'n'), u"secret"}), EFI_SUCCESS);
  EXPECT_THAT(second_lan.asked_servers, ElementsAre(kGranted.primary_dns));
  EXPECT_THAT(second_lan.clients, ElementsAre(kGranted.local));
}

TEST_F(NetworkTest, LostQueriesGoTwiceToThePublicResolver) {
  lan.lost_query.ArmFrom(1);
  EXPECT_EQ(Connect(kFixed), EFI_TIMEOUT);
  EXPECT_THAT(lan.asked_servers, ElementsAre(kFixed.dns_server, settings::kPublicResolver, settings::kPublicResolver));
  EXPECT_NEAR(machine.now_ms(), 30'000, 500);
  lan.lost_query.Arm(1);
  EXPECT_EQ(Update(kFixed), EFI_SUCCESS);
}

// The lease's servers in their order, then the public resolver; a server whose machine answers that nothing listens
// is passed at once, a silent one after its wait.
TEST_F(NetworkTest, TheLeasesNameServersComeBeforeThePublicResolver) {
  constexpr EFI_IPv4_ADDRESS kFirst = {{192, 0, 2, 53}};
  constexpr EFI_IPv4_ADDRESS kSecond = {{192, 0, 2, 54}};
  constexpr EFI_IPv4_ADDRESS kPublic = settings::kPublicResolver;
  using Servers = std::vector<EFI_IPv4_ADDRESS>;
  const std::tuple<const char*, Servers, std::vector<std::pair<EFI_IPv4_ADDRESS, EFI_STATUS>>, EFI_STATUS, Servers,
                   uint64_t>
      cases[] = {
          {"the first answers", {kFirst, kSecond}, {{kPublic, EFI_TIMEOUT}}, EFI_SUCCESS, {kFirst}, 0},
          {"nothing listens at the first",
           {kFirst, kSecond},
           {{kFirst, EFI_PORT_UNREACHABLE}},
           EFI_SUCCESS,
           {kFirst, kSecond},
           0},
          {"the first is silent", {kFirst}, {{kFirst, EFI_TIMEOUT}}, EFI_SUCCESS, {kFirst, kPublic}, 10'000},
          {"none answers",
           {kFirst, kSecond},
           {{kFirst, EFI_HOST_UNREACHABLE}, {kSecond, EFI_PORT_UNREACHABLE}, {kPublic, EFI_TIMEOUT}},
           EFI_TIMEOUT,
           {kFirst, kSecond, kPublic, kPublic},
           20'000},
          {"a lease without servers", {}, {}, EFI_SUCCESS, {kPublic}, 0},
      };
  for (const auto& [name, named, failing, status, asked, waited_ms] : cases) {
    SCOPED_TRACE(name);
    lan.lease_name_servers = named;
    lan.failing_servers = failing;
    lan.asked_servers.clear();
    const uint64_t start = machine.now_ms();
    EXPECT_EQ(Connect(), status);
    EXPECT_EQ(lan.asked_servers, asked);
    EXPECT_NEAR(machine.now_ms() - start, waited_ms, 1000);
  }
}

EFI_STATUS EFIAPI CountingGenerator(EFI_RNG_PROTOCOL*, const EFI_GUID*, size_t size, uint8_t* value) {
  static uint8_t next = 0xA0;
  for (size_t i = 0; i < size; ++i) value[i] = next++;
  return EFI_SUCCESS;
}

// A reply forged from outside has to guess the query's number and port, so neither comes from the clock, which in some
// machines stands still.
TEST_F(NetworkTest, QueryNumbersAndPortsComeFromTheRandomGenerator) {
  EFI_RNG_PROTOCOL generator{nullptr, CountingGenerator};
  InstalledProtocol installed;
  ASSERT_EQ(machine.Call([&] { return installed.Install(nullptr, &generator); }), EFI_SUCCESS);
  ASSERT_EQ(Connect(), EFI_SUCCESS);
  // The port first, then the query: 0xA3A2A1A0 and 0xA7A6A5A4, little-endian.
  EXPECT_THAT(lan.source_ports, ElementsAre(49152 + 0xA1A0 % 16384));
  EXPECT_THAT(lan.query_ids, ElementsAre(0xA5A4));
  machine.Call([&] { installed.Uninstall(); });

  uint64_t drawn = 0x1234'5678'9ABC'DEF0;
  machine.chipset().random = [&] { return drawn += 0x1111; };
  ASSERT_EQ(Connect(), EFI_SUCCESS);
  EXPECT_EQ(lan.query_ids.back(), static_cast<uint16_t>(0x1234'5678'9ABC'DEF0 + 2 * 0x1111));
  machine.chipset().random = nullptr;

  // The clock alone, which the simulator starts at the same time each run, would give the same numbers each time.
  for (int i = 0; i < 3; ++i) ASSERT_EQ(Connect(), EFI_SUCCESS);
  std::set<uint16_t> ports(lan.source_ports.end() - 3, lan.source_ports.end());
  std::set<uint16_t> ids(lan.query_ids.end() - 3, lan.query_ids.end());
  EXPECT_EQ(ports.size(), 3U);
  EXPECT_EQ(ids.size(), 3U);
}

TEST_F(NetworkTest, ReconnectsAfterTheServerClosedAnIdleConnection) {
  lan.dhcp = Lan::Dhcp::kAlreadyBound;
  ASSERT_EQ(Connect(), EFI_SUCCESS);
  machine.RunFor(lan.keep_alive_ms + 1);
  EXPECT_EQ(Fetch(), EFI_SUCCESS);
  EXPECT_EQ(lan.clients.size(), 2U);
}

TEST_F(NetworkTest, EachFailureLeavesNothingBehindAndARetryWorks) {
  const std::string path = "/pub/bios/K770-2100.zip";
  const std::tuple<const char*, std::function<void()>, EFI_STATUS> cases[] = {
      {"no DHCP server", [&] { lan.dhcp = Lan::Dhcp::kSilent; }, EFI_TIMEOUT},
      {"no lease", [&] { lan.dhcp = Lan::Dhcp::kGivesUp; }, EFI_NO_MAPPING},
      {"foreign reply", [&] { lan.alter_reply = [](ByteVector& reply) { ++reply[1]; }; }, EFI_PROTOCOL_ERROR},
      {"silent host", [&] { lan.alter_reply = [](ByteVector& reply) { ++reply.back(); }; }, EFI_TIMEOUT},
      {"junk index", [&] { lan.files[sim::kIndexPath] = "<html>Please log in</html>"; }, EFI_NOT_FOUND},
      {"404", [&] { lan.files.erase(path); }, static_cast<EFI_STATUS>(~uint64_t{0})},
      {"bad CRC", [&] { ++lan.files[path][1000]; }, EFI_CRC_ERROR},
      {"cut", [&] { lan.cut_after = 9000; }, EFI_CONNECTION_FIN},
      {"stalled", [&] { lan.cut_after = 9000, lan.cut_status = EFI_NOT_READY; }, EFI_TIMEOUT},
  };
  const Lan sound = lan;
  ASSERT_EQ(Update(), EFI_SUCCESS);
  connection->Disconnect();
  const sim::Usage before = machine.usage();
  for (const auto& [name, spoil, status] : cases) {
    SCOPED_TRACE(name);
    spoil();
    lan.connection_ends.clear();
    EXPECT_EQ(Update(), status);
    EXPECT_FALSE(connection->connected());
    EXPECT_EQ(machine.usage(), before);
    EXPECT_THAT(lan.connection_ends, testing::Each(testing::Ne("left open")));
    lan = sound;
    EXPECT_EQ(Update(), EFI_SUCCESS);
  }
}

TEST_F(NetworkTest, AServerThatSendsNowAndThenCannotHoldTheDownloadForEver) {
  ASSERT_EQ(Connect(), EFI_SUCCESS);
  const auto update = machine.Call([&] { return connection->FindUpdate(); }, kLimitMs);
  ASSERT_TRUE(update && *update);
  lan.segment_size = 100;
  lan.segment_gap_ms = 29'000;  // never quite silent
  const uint64_t start = machine.now_ms();
  constexpr uint64_t kHalfAnHour = 30 * 60'000;
  EXPECT_EQ(machine.Call([&] { return connection->Download(**update).status(); }, 2 * kHalfAnHour), EFI_TIMEOUT);
  EXPECT_NEAR(machine.now_ms() - start, kHalfAnHour, lan.segment_gap_ms);
  EXPECT_FALSE(connection->connected());
}

TEST_F(NetworkTest, SurvivesAFailureOfAnyDriverCallOrLargeAllocation) {
  for (sim::Fault* fault : {&lan.driver_fault, &machine.heap().allocation_fault()}) {
    for (size_t n = 1;; ++n) {
      fault->Arm(n);
      const EFI_STATUS status = Update();
      if (!fault->struck()) break;
      EXPECT_EQ(card.children(), EFI_ERROR(status) ? 0U : 1U) << n;
    }
    fault->Disarm();
  }
}

TEST_F(NetworkTest, AnEntryNameNamesNothingOnAStick) {
  stick.Put(u"EFI/BOOT/BOOTX64.EFI", "loader");
  *archive = sim::Zip("\\EFI\\BOOT\\BOOTX64.EFI", image);
  ASSERT_EQ(Update(), EFI_SUCCESS);
  EXPECT_FALSE(stick.Get(u"BOOTX64.EFI"));
  EXPECT_EQ(stick.Get(u"EFI/BOOT/BOOTX64.EFI")->size(), 6U);
}

int counted_starts = 0;
decltype(NET_CABLE_PROTOCOL::Start) published_start = nullptr;

EFI_STATUS EFIAPI CountedStart(NET_CABLE_PROTOCOL* self, EFI_HANDLE controller, EFI_IP4_IPCONFIG_DATA* config) {
  ++counted_starts;
  return published_start(self, controller, config);
}

EFI_STATUS EFIAPI RefusedDownload(NET_DOWNLOAD_PROTOCOL*, const char*, const char*, bool, bool, void**, uint64_t*) {
  return EFI_ACCESS_DENIED;
}

// The connection takes its steps through the interfaces that it publishes, so what stands in their slots is called.
TEST_F(NetworkTest, TheConnectionGoesThroughThePublishedInterfaces) {
  ASSERT_EQ(Connect(), EFI_SUCCESS);
  auto* cable = machine.Call([] { return LocateProtocol<NET_CABLE_PROTOCOL>(); });
  auto* download = machine.Call([] { return LocateProtocol<NET_DOWNLOAD_PROTOCOL>(); });
  published_start = std::exchange(cable->Start, CountedStart);
  ASSERT_EQ(Connect(), EFI_SUCCESS);
  EXPECT_EQ(counted_starts, 1);
  download->DownloadFile = RefusedDownload;
  EXPECT_EQ(Fetch(), EFI_ACCESS_DENIED);
  EXPECT_FALSE(connection->connected());
}

TEST_F(NetworkTest, TheInterfacesTakeTheSameStepsOneByOne) {
  ASSERT_EQ(Connect(), EFI_SUCCESS);
  connection->Disconnect();
  machine.Call([&] {
    auto* cable = LocateProtocol<NET_CABLE_PROTOCOL>();
    auto* dns = LocateProtocol<NET_DNS_PROTOCOL>();
    auto* http = LocateProtocol<NET_HTTP_PROTOCOL>();
    auto* download = HandleProtocol<NET_DOWNLOAD_PROTOCOL>(http->DriverHandle);
    size_t count = 0;
    EFI_HANDLE* handles = nullptr;
    ASSERT_EQ(cable->DeviceHandle(cable, &count, &handles), EFI_SUCCESS);
    const PoolPtr<EFI_HANDLE> owned_handles(handles);
    EFI_IP4_IPCONFIG_DATA lease{};
    ASSERT_EQ(cable->Start(cable, handles[0], &lease), EFI_SUCCESS);
    const PoolPtr<EFI_IP4_ROUTE_TABLE> routes(lease.RouteTable);
    EXPECT_EQ(routes->GatewayAddress, Lan::kRouter);

    DNS_CONTEXT* resolver = nullptr;
    ASSERT_EQ(dns->DNSInit(dns, &resolver, lease.SubnetMask), EFI_SUCCESS);
    EXPECT_EQ(dns->DNSConnect(dns, nullptr, &lease, resolver), EFI_ABORTED);
    ASSERT_EQ(dns->DNSConnect(dns, handles[0], &lease, resolver), EFI_SUCCESS);
    ASSERT_EQ(dns->GetIdxIPbyName(dns, resolver), EFI_SUCCESS);

    HTTP_CONTEXT* context = nullptr;
    ASSERT_EQ(http->HTTPInit(http, &context, lease.StationAddress, lease.SubnetMask), EFI_SUCCESS);
    ASSERT_EQ(http->HTTPConnect(http, handles[0], &lease, context), EFI_SUCCESS);
    ASSERT_EQ(http->GetIdx(http, context, "host", sim::kIndexPath), EFI_SUCCESS);
    EXPECT_EQ(context->IdexCount, 3);
    EXPECT_EQ(context->IdexDataptr->Version, 2100U);
    EXPECT_EQ(ViewOf(context->IdexDataptr->Name), u"K770-2100.zip");

    download->HttpData = context;
    void* rom = nullptr;
    uint64_t size = 0;
    const char* path = "/pub/bios/K770-2100.zip";
    ASSERT_EQ(download->DownloadFile(download, "host", path, false, true, &rom, &size), EFI_SUCCESS);
    EXPECT_EQ(rom, nullptr);
    ASSERT_EQ(download->DownloadFile(download, "host", path, true, false, &rom, &size), EFI_SUCCESS);
    EXPECT_TRUE(SameBytes(BytesAt(rom, size), image));
    uint64_t received = 1;
    EXPECT_EQ(download->GetProgress(download, &size, &received), EFI_SUCCESS);
    EXPECT_EQ(size + received, 0U);
    EXPECT_EQ(http->Disconnect(http, context), EFI_SUCCESS);
  });
  // Neither the archive nor this image, which no check accepts, is kept.
  EXPECT_TRUE(stick.List().empty());
}

}  // namespace
}  // namespace vantrel::update
