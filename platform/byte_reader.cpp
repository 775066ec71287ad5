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

// Measured first and copied in one go: a question's help is read anew at each move of the selection.
Text ByteReader::FixedText(size_t characters) {
  const Bytes field = Take(characters * sizeof(char16_t));
  size_t length = 0;
  while (length < field.size() / sizeof(char16_t) && (field[2 * length] | field[2 * length + 1]) != 0) ++length;
  Text text(length, u'\0');
  __builtin_memcpy(text.data(), field.data(), length * sizeof(char16_t));
  return text;
}

std::string ByteReader::FixedAscii(size_t characters) {
  ByteReader field(Take(characters));
  return ReadUntilZero<std::string>(field);
}

}  // namespace vantrel
