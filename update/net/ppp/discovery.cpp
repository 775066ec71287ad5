#include "update/net/ppp/discovery.h"

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

namespace vantrel::update {
namespace {

constexpr int kMaxRetries = 5;
constexpr MacAddress kBroadcast = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
constexpr uint8_t kService[] = {'B', 'I', 'O', 'S'};

enum Tag : uint16_t {
  kEndOfList = 0,
  kServiceName = 0x0101,
  kAcName = 0x0102,
  kHostUniq = 0x0103,
  kAcCookie = 0x0104,
  kServiceNameError = 0x0201,
  kAcSystemError = 0x0202,
  kGenericError = 0x0203,
};

void AppendTag(ByteWriter& out, Tag tag, Bytes value) {
  out.BigU16(tag).BigU16(static_cast<uint16_t>(value.size())).Append(value);
}

}  // namespace

struct PppoeDiscovery::Tags {
  static std::optional<Tags> Parse(Bytes payload) {
    Tags tags;
    ByteReader in(payload);
    while (!in.AtEnd()) {
      const uint16_t type = in.BigU16();
      const Bytes value = in.Take(in.BigU16());
      if (!in.Ok() || (type == kEndOfList && !value.empty())) return std::nullopt;
      if (type == kEndOfList) break;
      tags.Note(type, value);
    }
    return tags;
  }

  void Note(uint16_t type, Bytes value) {
    if (type == kServiceName) {
      last_service = value;
      offers_our_service |= SameBytes(value, kService);
      offers_a_service = true;
    }
    if (type == kHostUniq) host_uniq = value;
    if (type == kAcCookie) cookie = value;
    has_ac_name |= type == kAcName;
    has_error |= type == kServiceNameError || type == kAcSystemError || type == kGenericError;
  }

  Bytes host_uniq;
  std::optional<Bytes> last_service;
  std::optional<Bytes> cookie;
  bool offers_our_service = false;
  bool offers_a_service = false;
  bool has_ac_name = false;
  bool has_error = false;
};

void PppoeDiscovery::Start() {
  server_ = kBroadcast;
  session_id_ = 0;
  cookie_.reset();
  any_service_ = false;
  Ask(State::kPadiSent);
}

void PppoeDiscovery::Receive(const PppoeFrame& frame) {
  const auto tags = Tags::Parse(frame.payload);
  if (!tags) return;
  if (frame.code == PppoeCode::kPadt && InSession(frame)) state_ = State::kFailed;
  if (tags->has_error || !SameBytes(tags->host_uniq, BytesOf(host_uniq_))) return;
  if (frame.code == PppoeCode::kPado && state_ == State::kPadiSent) ReceiveOffer(frame, *tags);
  if (frame.code == PppoeCode::kPads && state_ == State::kPadrSent) ReceiveConfirmation(frame, *tags);
}

void PppoeDiscovery::ReceiveOffer(const PppoeFrame& frame, const Tags& tags) {
  if (frame.session_id != 0 || !tags.has_ac_name) return;
  if (any_service_ ? !tags.offers_a_service : !tags.offers_our_service) return;
  server_ = frame.source;
  if (tags.cookie) cookie_ = ToVector(*tags.cookie);
  Ask(State::kPadrSent);
}

void PppoeDiscovery::ReceiveConfirmation(const PppoeFrame& frame, const Tags& tags) {
  if (frame.source != server_ || frame.session_id == 0 || !tags.last_service) return;
  session_id_ = frame.session_id;
  state_ = State::kSession;
  if (any_service_ || SameBytes(*tags.last_service, kService)) return;
  Terminate();
  state_ = State::kFailed;
}

void PppoeDiscovery::Tick() {
  if (!searching()) return;
  if (retries_++ < kMaxRetries) return SendRequest();
  // A concentrator need not offer our service by name, but every one offers the service that has none.
  if (state_ == State::kPadiSent && !any_service_) {
    any_service_ = true;
    return Ask(State::kPadiSent);
  }
  state_ = State::kFailed;
}

void PppoeDiscovery::Terminate() {
  if (state_ == State::kSession) Send(PppoeCode::kPadt, {});
  state_ = State::kIdle;
}

bool PppoeDiscovery::InSession(const PppoeFrame& frame) const {
  return state_ == State::kSession && frame.source == server_ && frame.session_id == session_id_;
}

void PppoeDiscovery::Ask(State state) {
  state_ = state;
  retries_ = 0;
  SendRequest();
}

void PppoeDiscovery::SendRequest() {
  ++host_uniq_;
  ByteWriter tags;
  AppendTag(tags, kServiceName, any_service_ ? Bytes() : Bytes(kService));
  AppendTag(tags, kHostUniq, BytesOf(host_uniq_));
  // It fits, since the offer held these three tags and more.
  if (cookie_) AppendTag(tags, kAcCookie, *cookie_);
  Send(state_ == State::kPadiSent ? PppoeCode::kPadi : PppoeCode::kPadr, tags.bytes());
}

void PppoeDiscovery::Send(PppoeCode code, Bytes tags) const {
  send_(BuildPppoeFrame({server_, own_, kDiscoveryEtherType, code, session_id_, tags}));
}

}  // namespace vantrel::update
