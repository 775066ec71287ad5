#include "platform/byte_reader.h"

namespace vantrel {
namespace {

template <typename String>
String ReadUntilZero(ByteReader& in) {
  String text;
  while (const auto character = in.Read<typename String::value_type>()) text.push_back(character);
  return text;
}

}  // namespace

Text ByteReader::TerminatedText() {
  auto text = ReadUntilZero<Text>(*this);
  return ok_ ? text : Text();
}

std::string ByteReader::TerminatedAscii() {
  auto text = ReadUntilZero<std::string>(*this);
  return ok_ ? text : std::string();
}

Text ByteReader::FixedText(size_t characters) {
  ByteReader field(Take(characters * sizeof(char16_t)));
  return ReadUntilZero<Text>(field);
}

std::string ByteReader::FixedAscii(size_t characters) {
  ByteReader field(Take(characters));
  return ReadUntilZero<std::string>(field);
}

}  // namespace vantrel
