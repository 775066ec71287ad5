#include "update/net/ppp/authentication.h"

#include <algorithm>

#include "platform/adapters/digest.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "update/net/pppoe_link.h"

namespace vantrel::update {
namespace {

enum PapCode : uint8_t { kPapRequest = 1, kPapAck, kPapNak };
enum ChapCode : uint8_t { kChapChallenge = 1, kChapResponse, kChapSuccess, kChapFailure };

SecretBytes Keep(Bytes credential) { return SecretBytes(std::min(credential.size(), kMaxPppoeCredential), credential); }

// Allocates once, where a growing buffer would leave copies of the password behind.
SecretBytes Join(std::initializer_list<Bytes> pieces) {
  size_t size = 0;
  for (const Bytes piece : pieces) size += piece.size();
  SecretBytes joined(size);
  MutableBytes room = joined.bytes();
  for (const Bytes piece : pieces) room = room.subspan(CopyBytes(room, piece));
  return joined;
}

}  // namespace

Authentication::Authentication(PppOutput& output, Bytes name, Bytes password)
    : output_(output), name_(Keep(name)), password_(Keep(password)) {}

void Authentication::Start(std::optional<PppProtocol> method) {
  method_ = method;
  verdict_ = method ? Verdict::kNone : Verdict::kAccepted;
  pending_.reset();
  if (method == PppProtocol::kPap) pending_ = output_.NextIdentifier();
  Repeat();
}

void Authentication::Receive(PppProtocol protocol, const ControlPacket& packet) {
  if (protocol != method_) return;
  const bool chap = protocol == PppProtocol::kChap;
  if (chap && packet.code == kChapChallenge) return AnswerChallenge(packet);
  const bool accepts = chap ? packet.code == kChapSuccess : packet.code == kPapAck;
  const bool refuses = chap ? packet.code == kChapFailure : packet.code == kPapNak;
  if (pending_ != packet.identifier || !(accepts || refuses)) return;
  pending_.reset();
  verdict_ = accepts ? Verdict::kAccepted : Verdict::kRefused;
}

void Authentication::Repeat() {
  if (method_ != PppProtocol::kPap || !pending_) return;
  const auto name_size = static_cast<uint8_t>(name_.size());
  const auto password_size = static_cast<uint8_t>(password_.size());
  const SecretBytes request = Join({BytesOf(name_size), name_.bytes(), BytesOf(password_size), password_.bytes()});
  output_.Send(PppProtocol::kPap, kPapRequest, *pending_, request.bytes());
}

void Authentication::AnswerChallenge(const ControlPacket& challenge) {
  ByteReader in(challenge.data);
  const Bytes value = in.Take(in.U8());
  if (value.empty()) return;
  const SecretBytes proof = Join({BytesOf(challenge.identifier), password_.bytes(), value});
  ByteWriter response;
  response.U8(sizeof(Md5Digest)).Write(Md5(proof.bytes())).Append(name_.bytes());
  pending_ = challenge.identifier;
  output_.Send(PppProtocol::kChap, kChapResponse, challenge.identifier, response.bytes());
}

}  // namespace vantrel::update
