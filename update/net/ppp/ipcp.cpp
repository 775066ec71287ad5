#include "update/net/ppp/ipcp.h"

#include "platform/byte_reader.h"

namespace vantrel::update {
namespace {

constexpr uint8_t kOptionSize = 6;

}  // namespace

ByteVector Ipcp::OwnOptions() const {
  ByteWriter out;
  for (const Wish& wish : wishes_) {
    if (wish.wanted) out.U8(wish.option).U8(kOptionSize).Write(wish.address);
  }
  return out.Take();
}

void Ipcp::Judge(const ControlOption& option, Objections& objections) const {
  // A name server of 0.0.0.0 is a question, and we know of none.
  const bool names_server =
      (option.type == kPrimaryDns || option.type == kSecondaryDns) && ByteReader(option.value).U32() != 0;
  if (option.whole.size() == kOptionSize && (option.type == kAddress || names_server)) return;
  objections.rejects.Append(option.whole);
}

void Ipcp::Adopt(const ControlOptions& options) {
  for (const ControlOption& option : options) {
    // The address in the peer's request is the peer's own.
    if (option.type != kAddress) TakeNak(option);
  }
}

void Ipcp::TakeNak(const ControlOption& option) {
  if (option.whole.size() != kOptionSize) return;
  for (Wish& wish : wishes_) {
    if (wish.option == option.type) CopyBytes(wish.address.Addr, option.value);
  }
}

bool Ipcp::TakeReject(const ControlOption& option) {
  for (Wish& wish : wishes_) {
    if (wish.option == option.type) wish.wanted = false;
  }
  return option.type != kAddress;
}

}  // namespace vantrel::update
