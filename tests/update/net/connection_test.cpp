#include "platform/board_settings.h"
#include "platform/pool.h"
#include "platform/protocols/network_client.h"
#include "tests/update/net/network_test.h"

namespace vantrel::update {
namespace {

using sim::Lan;
using testing::ElementsAre;

constexpr ByFixedAddress kFixed = {{{192, 0, 2, 7}}, Lan::kMask, Lan::kRouter, {{192, 0, 2, 2}}};

TEST_F(NetworkTest, FetchesTheNewestImageAndCopiesItToEveryStick) {
  auto& failing_stick = machine.AddDisk(sim::Bus::kUsb).files();
  auto& last_stick = machine.AddDisk(sim::Bus::kUsb).files();
  auto& disk = machine.AddDisk(sim::Bus::kSata).files();
  failing_stick.write_fault.ArmFrom(1);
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
  EXPECT_EQ(stick.Get(u"K770-2100.CAP"), image);
  EXPECT_EQ(last_stick.Get(u"K770-2100.CAP"), image);
  EXPECT_TRUE(failing_stick.List().empty());
  EXPECT_TRUE(disk.List().empty());
}

TEST_F(NetworkTest, AnEqualVersionOnTheSecondSiteIsUpToDate) {
  settings::kFtmActiveFlag.WriteAs<uint8_t>(0);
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
    EXPECT_EQ(Update(), status);
    EXPECT_FALSE(connection->connected());
    EXPECT_EQ(machine.usage(), before);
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

TEST_F(NetworkTest, AnEntryNameCannotLeaveTheRoot) {
  stick.Put(u"EFI/BOOT/BOOTX64.EFI", "loader");
  *archive = sim::Zip("\\EFI\\BOOT\\BOOTX64.EFI", image);
  ASSERT_EQ(Update(), EFI_SUCCESS);
  EXPECT_EQ(stick.Get(u"EFI/BOOT/BOOTX64.EFI")->size(), 6U);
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
    download->GetProgress(download, &size, &received);
    EXPECT_EQ(size + received, 0U);
    EXPECT_EQ(http->Disconnect(http, context), EFI_SUCCESS);
  });
  EXPECT_THAT(stick.List(), ElementsAre(u"Download.zip"));
}

}  // namespace
}  // namespace vantrel::update
