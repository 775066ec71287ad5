#include "engine/ifr/opcode.h"

namespace vantrel::engine {

Opcode Opcode::Last() const {
  if (!opens_scope()) return *this;
  OpcodeRange scope = Descendants();
  while (scope != scope.end()) ++scope;
  return *scope;
}

OpcodeRange Opcode::Children() const { return {opens_scope() ? Next() : Opcode(), false}; }

OpcodeRange Opcode::Descendants() const { return {opens_scope() ? Next() : Opcode(), true}; }

Opcode Opcode::FindDescendant(IfrOpcode code) const {
  for (const Opcode inner : Descendants()) {
    if (inner.Is(code)) return inner;
  }
  return {};
}

OpcodeRange& OpcodeRange::operator++() {
  if (!descend_) {
    current_ = current_.AfterScope();
    return *this;
  }
  if (current_.Is(IfrOpcode::kEnd)) {
    --depth_;
  } else if (current_.opens_scope()) {
    ++depth_;
  }
  current_ = current_.Next();
  return *this;
}

}  // namespace vantrel::engine
