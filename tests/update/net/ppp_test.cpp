#include <gmock/gmock.h>

#include "platform/adapters/digest.h"
#include "platform/board_settings.h"
#include "platform/byte_reader.h"
#include "platform/protocols/network_client.h"
#include "platform/protocols/pppoe_data.h"
#include "platform/result.h"
#include "tests/update/net/network_test.h"
#include "update/net/ppp/dialer.h"
#include "update/net/ppp/pppoe_client.h"
#include "update/net/scan.h"

namespace vantrel::update {
namespace {

using testing::ElementsAre;

constexpr MacAddress kOwn = {2, 0, 0, 0, 0, 1};
constexpr MacAddress kServer = {2, 0, 0, 0, 0, 2};
constexpr MacAddress kStranger = {2, 0, 0, 0, 0, 3};
constexpr uint16_t kSession = 0x1234;

ByteVector Hex(std::string text) {
  std::erase(text, ' ');
  ByteVector bytes;
  for (size_t i = 0; i < text.size(); i += 2) bytes.push_back(std::stoi(text.substr(i, 2), nullptr, 16));
  return bytes;
}

ByteVector DiscoveryFrame(PppoeCode code, uint16_t session, Bytes tags, MacAddress source = kServer) {
  return BuildPppoeFrame({kOwn, source, kDiscoveryEtherType, code, session, tags});
}

TEST(PppoeDiscoveryTest, TakesOnlyItsOwnConcentratorsAnswers) {
  using State = PppoeDiscovery::State;
  const std::string service = "0101 0004 42494f53 ";
  const std::string offer = service + "0102 0001 41 ";
  ByteVector last;
  PppoeClient client(
      kOwn, [&](Bytes frame) { last = ToVector(frame); }, {}, {}, 1);
  const auto after = [&](PppoeCode code, uint16_t session, const std::string& tags, MacAddress source = kServer) {
    client.Receive(DiscoveryFrame(code, session, Hex(tags), source));
    return client.discovery().state();
  };
  client.discovery().Start();
  for (const std::string& tags :
       {offer, offer + "0103 0004 01000001", offer + "0103 0002 0100", service + "0103 0004 01000000",
        offer + "0103 0004 01000000 0203 0000", offer + "0103 0004 01000000 0104 0009 00"}) {
    EXPECT_EQ(after(PppoeCode::kPado, 0, tags), State::kPadiSent) << tags;
  }
  EXPECT_EQ(after(PppoeCode::kPado, 0, offer + "0103 0004 01000000"), State::kPadrSent);
  EXPECT_EQ(after(PppoeCode::kPads, kSession, service + "0103 0004 02000000", kStranger), State::kPadrSent);
  EXPECT_EQ(after(PppoeCode::kPads, kSession, service + "0103 0004 02000000"), State::kSession);
  EXPECT_EQ(after(PppoeCode::kPadt, kSession, "", kStranger), State::kSession);
  EXPECT_EQ(after(PppoeCode::kPadt, kSession + 1, ""), State::kSession);
  EXPECT_EQ(after(PppoeCode::kPadt, kSession, ""), State::kFailed);

  client.discovery().Start();
  after(PppoeCode::kPado, 0, offer + "0103 0004 03000000");
  EXPECT_EQ(after(PppoeCode::kPads, kSession, "0101 0001 58 0103 0004 04000000"), State::kFailed);
  EXPECT_EQ(last, Hex("020000000002 020000000001 8863 11 a7 1234 0000"));
}

// A concentrator that does not know the service "BIOS" is not asked for it for ever: the empty name asks for any.
TEST(PppoeDiscoveryTest, WithoutAnOfferOfBiosAnyServiceWillDo) {
  using State = PppoeDiscovery::State;
  const std::string internet = "0101 0008 696e7465726e6574 ";
  ByteVector last;
  PppoeClient client(
      kOwn, [&](Bytes frame) { last = ToVector(frame); }, {}, {}, 1);
  client.discovery().Start();
  client.Receive(DiscoveryFrame(PppoeCode::kPado, 0, Hex(internet + "0102 0001 41 0103 0004 01000000")));
  EXPECT_EQ(client.discovery().state(), State::kPadiSent);
  for (int tick = 0; tick < 6; ++tick) client.Tick();
  EXPECT_EQ(last, Hex("ffffffffffff 020000000001 8863 11 09 0000 000c 0101 0000 0103 0004 07000000"));
  client.Receive(DiscoveryFrame(PppoeCode::kPado, 0, Hex(internet + "0102 0001 41 0103 0004 07000000")));
  EXPECT_EQ(last, Hex("020000000002 020000000001 8863 11 19 0000 000c 0101 0000 0103 0004 08000000"));
  client.Receive(DiscoveryFrame(PppoeCode::kPads, kSession, Hex(internet + "0103 0004 08000000")));
  EXPECT_EQ(client.discovery().state(), State::kSession);
}

// What the peer says, and all that we answer. The first request, "c021 0101000e 010405d4 050644332211", is out.
using Exchange = std::vector<std::pair<std::string, std::string>>;

PppSession::Failure Play(const Exchange& exchange) {
  ByteWriter sent;
  PppSession session([&](Bytes payload) { sent.Append(payload); }, Hex("6e"), Hex("70"), 0x11223344);
  session.Start();
  EXPECT_EQ(sent.Take(), Hex("c021 0101000e 010405d4 050644332211"));
  for (const auto& [said, answer] : exchange) {
    session.Receive(Hex(said));
    EXPECT_EQ(sent.Take(), Hex(answer)) << said;
  }
  return session.failure();
}

TEST(PppSessionTest, AnswersLinkControl) {
  EXPECT_EQ(Play({{"c021 01050008 0304c227", "c021 03050008 0304c023"},
                  {"c021 01060009 0305c22380", "c021 03060009 0305c22305"},
                  {"c021 0107000c 010405c8 0404c025", "c021 04070008 0404c025"},
                  {"c021 0108000c 0304c227 0404c025", "c021 03080008 0304c023"},
                  {"c021 01090400 010405c8", ""},  // longer than its frame
                  {"c021 01090006 0100", ""},      // an option of no length
                  {"c021 01090006 0109", ""},
                  {"c021 090a0400 00000000", ""},
                  {"c021 090a0009 01020304 aa", "c021 0a0a0009 44332211 aa"},
                  {"0057 010b0004", "c021 080b000a 0057010b0004"},
                  {"c021 630c0004", "c021 070c0008 630c0004"},
                  {"0021 4500", ""},
                  {"c223 01010006 01aa", ""},      // the link is not open
                  {"c021 03630008 01040578", ""},  // not our identifier
                  {"c021 03010008 01040578", "c021 0102000e 01040578 050644332211"},
                  {"c021 0402000a 050644332211", "c021 01030008 01040578"},
                  {"c021 07010004", ""}}),
            PppSession::Failure::kLcp);
}

TEST(PppSessionTest, NegotiatesAddressesAndNeverTakesThePeers) {
  const Exchange opening = {{"c021 01010009 0305c22305", "c021 02010009 0305c22305"},
                            {"c021 02010004", ""},
                            {"c223 01070007 10aabb", ""},  // a challenge longer than its packet
                            {"c223 03070004", ""},         // a success that answers nothing
                            {"c021 01020004", "c021 0102000e 010405d4 050644332211 c021 02020004"},
                            {"c021 02020004", "8021 01030016 030600000000 810600000000 830600000000"},
                            {"8021 0101000a 810600000000", "8021 0401000a 810600000000"},
                            {"8021 0102000a 03060a000001", "8021 0202000a 03060a000001"},
                            {"8021 0403000a 830600000000", "8021 01040010 030600000000 810600000000"}};
  EXPECT_EQ(Play(opening), PppSession::Failure::kNone);
  for (const char* ending : {"8021 0404000a 030600000000", "8021 02040010 030600000000 810600000000"}) {
    Exchange exchange = opening;
    exchange.emplace_back(ending, "");
    EXPECT_EQ(Play(exchange), PppSession::Failure::kIpcp) << ending;
  }
}

// A concentrator that gives a 64-byte cookie and knows one account with the longest credentials.
class PppoeTest : public NetworkTest {
 protected:
  PppoeTest() {
    connection.emplace(machine.image_handle(), PppoeDialer(machine.image_handle()));
    lan.on_frame = [this](Bytes bytes) {
      const PppoeFrame frame = *ParsePppoeFrame(bytes);
      codes.push_back(frame.code);
      if (lost.Strikes()) return;
      frame.code == PppoeCode::kData ? OnPpp(frame.payload) : OnDiscovery(frame);
    };
  }

  void OnDiscovery(const PppoeFrame& frame) {
    const ByteVector cookie = Hex("0104 0040" + std::string(128, 'c'));
    ByteWriter tags;
    tags.Append(frame.payload);
    if (frame.code == PppoeCode::kPadi) {
      card.Deliver(DiscoveryFrame(PppoeCode::kPado, 0, tags.Append(Hex("0102 0001 41")).Append(cookie).bytes()));
    } else if (frame.code == PppoeCode::kPadr && AsciiOf(frame.payload).ends_with(AsciiOf(cookie))) {
      card.Deliver(DiscoveryFrame(PppoeCode::kPads, kSession, tags.bytes()));
    }
  }

  void OnPpp(Bytes payload) {
    const auto protocol = static_cast<PppProtocol>(ByteReader(payload).BigU16());
    const ControlPacket packet = *ParseControlPacket(payload.subspan(2));
    const auto reply = [&](uint8_t code, Bytes data = {}) { peer.Send(protocol, code, packet.identifier, data); };
    if (protocol == PppProtocol::kPap) return reply(AsciiOf(packet.data) == "(" + name + "(" + password ? 2 : 3);
    if (protocol == PppProtocol::kChap) {
      const Md5Digest digest = Md5(ElementBytes("\x07" + password + "abc"));
      return reply(AsciiOf(packet.data) == "\x10" + std::string(AsciiOf(digest)) + name ? 3 : 4);
    }
    echoes += packet.code == kEchoReply;
    if (protocol == PppProtocol::kLcp && packet.code == kConfigureAck && method == kChap) {
      peer.Send(PppProtocol::kChap, 1, 7, Hex("03 616263"));
    }
    if (packet.code != kConfigureRequest) return;
    if (protocol == PppProtocol::kIpcp && !names_servers) {
      ByteWriter servers;
      const ControlOptions options = *ParseControlOptions(packet.data);
      for (const ControlOption& option : options) {
        if (option.type != 3) servers.Append(option.whole);  // all but the address
      }
      if (servers.size() != 0) return reply(kConfigureReject, servers.bytes());
    }
    const ByteVector granted = Hex(names_servers ? "0306cb007109 8106cb007135 8306cb007136" : "0306cb007109");
    if (protocol == PppProtocol::kIpcp && !SameBytes(packet.data, granted)) return reply(kConfigureNak, granted);
    reply(kConfigureAck, packet.data);
    peer.Send(protocol, kConfigureRequest, 1, Hex(protocol == PppProtocol::kLcp ? method : "0306cb007101"));
  }

  ByteVector Record() {
    const auto* record = machine.Call([] { return LocateProtocol<PPPOE_DATA_PROTOCOL>(); });
    return record ? ToVector(BytesOf(*record)) : ByteVector();
  }

  void Disconnect() {
    machine.Call([&] { connection->Disconnect(); });
  }
  ByPppoe Login() const { return {account, secret}; }

  static constexpr const char* kPap = "0304c023";
  static constexpr const char* kChap = "0305c22305";
  const std::string name = std::string(40, 'n');
  const std::string password = std::string(40, 'p');
  Text account = Text(40, u'n');
  Text secret = Text(40, u'p');
  std::string method = kPap;
  bool names_servers = true;
  sim::Fault lost;
  std::vector<PppoeCode> codes;
  int echoes = 0;
  PppOutput peer{[this](Bytes payload) {
    card.Deliver(BuildPppoeFrame({kOwn, kServer, kSessionEtherType, PppoeCode::kData, kSession, payload}));
  }};

  void TearDown() override { Disconnect(); }
};

TEST_F(PppoeTest, DownloadsWithEachKindOfAuthentication) {
  for (const char* kind : {kPap, kChap, ""}) {
    method = kind;
    echoes = 0;
    ASSERT_EQ(Connect(Login()), EFI_SUCCESS) << kind;
    EXPECT_EQ(Record(), Hex("01 020000000001 020000000002 00 6488 11 00 1234 2100"));
    peer.Send(PppProtocol::kLcp, kEchoRequest, 9, Hex("01020304"));
    EXPECT_EQ(Fetch(), EFI_SUCCESS);
    EXPECT_EQ(echoes, 1);
    EXPECT_EQ(lan.clients.back(), (EFI_IPv4_ADDRESS{{203, 0, 113, 9}}));
    EXPECT_EQ(lan.asked_servers.back(), (EFI_IPv4_ADDRESS{{203, 0, 113, 53}}));
    Disconnect();
    EXPECT_EQ(Record().at(0), 0);
    EXPECT_EQ(codes.back(), PppoeCode::kPadt);
    EXPECT_EQ(card.children(), 0);
  }
}

TEST_F(PppoeTest, APeerThatNamesNoServerLeavesTheLookUpToThePublicResolver) {
  names_servers = false;
  ASSERT_EQ(Connect(Login()), EFI_SUCCESS);
  EXPECT_THAT(lan.asked_servers, ElementsAre(settings::kPublicResolver));
  EXPECT_EQ(lan.clients.back(), (EFI_IPv4_ADDRESS{{203, 0, 113, 9}}));
}

TEST_F(PppoeTest, AWrongPasswordPublishesNothing) {
  secret.back() = u'q';
  for (const char* kind : {kPap, kChap}) {
    method = kind;
    EXPECT_EQ(Connect(Login()), EFI_INVALID_PARAMETER);
    EXPECT_THAT(Record(), ElementsAre());
  }
  EXPECT_LT(machine.now_ms(), 2000);
}

TEST_F(PppoeTest, EveryWaitEndsAndEveryRequestIsRepeated) {
  lost.ArmFrom(1);
  EXPECT_EQ(Connect(Login()), EFI_UNSUPPORTED);
  // Six for the service "BIOS", and six for any.
  EXPECT_EQ(codes, std::vector(12, PppoeCode::kPadi));
  EXPECT_NEAR(machine.now_ms(), 6000, 300);
  for (int frame = 2; frame <= 7; ++frame) {
    lost.ArmFrom(frame);
    const auto start = machine.now_ms();
    EXPECT_TRUE(EFI_ERROR(Connect(Login()))) << frame;
    EXPECT_LT(machine.now_ms() - start, 31'000);
    EXPECT_THAT(Record(), ElementsAre());
  }
  for (int frame = 1; frame <= 7; ++frame) {
    Disconnect();
    lost.Arm(frame);
    EXPECT_EQ(Connect(Login()), EFI_SUCCESS) << frame;
  }
}

TEST_F(PppoeTest, AFailingDriverCallLeavesNothingBehind) {
  for (int call = 1; call <= 12; ++call) {
    lan.driver_fault.Arm(call);
    if (!EFI_ERROR(Connect(Login()))) Disconnect();
    EXPECT_EQ(card.children(), 0) << call;
  }
}

TEST_F(PppoeTest, ThePublishedInterfaceDialsAndAPadtWithdrawsTheRecord) {
  ASSERT_EQ(Connect(), EFI_SUCCESS);
  PPPOE_CONFIG config{};
  name.copy(config.Login_Name, name.size());
  password.copy(config.Login_Password, password.size());
  machine.Call([&] {
    auto* pppoe = LocateProtocol<NET_PPPOE_PROTOCOL>();
    PPPOE_SERVICE* service = nullptr;
    EFI_IPv4_ADDRESS local{};
    EFI_IPv4_ADDRESS dns{};
    ASSERT_EQ(pppoe->PPPOEInit(pppoe, card.handle(), &service, &config), EFI_SUCCESS);
    EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(config.ServiceName), config.ServiceNameLength), "BIOS");
    EXPECT_EQ(config.ConfigureRequestLength, 14);
    EXPECT_EQ(config.Mru, 1492);
    EXPECT_EQ(config.MruOption, 1);
    EXPECT_EQ(config.Login_NameLength, name.size());
    EXPECT_EQ(config.Login_PasswordLength, password.size());
    EXPECT_EQ(pppoe->Session(pppoe, service, &local, &dns), EFI_NOT_READY);
    EXPECT_EQ(pppoe->Discovery(pppoe, service), EFI_SUCCESS);
    EXPECT_EQ(pppoe->Discovery(pppoe, service), EFI_ALREADY_STARTED);
    ASSERT_EQ(pppoe->Session(pppoe, service, &local, &dns), EFI_SUCCESS);
    EXPECT_EQ(local, (EFI_IPv4_ADDRESS{{203, 0, 113, 9}}));
    card.Deliver(DiscoveryFrame(PppoeCode::kPadt, kSession, {}));
    IgnoreStatus(BootServices().Stall(10'000), "a stall only lets the link answer");
    EXPECT_EQ(LocateProtocol<PPPOE_DATA_PROTOCOL>()->Active, 0);
    EXPECT_EQ(pppoe->Stop(pppoe, service), EFI_SUCCESS);
  });
  EXPECT_EQ(card.children(), 0);
}

}  // namespace
}  // namespace vantrel::update
