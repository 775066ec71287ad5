/*
 * Answers for the name server and the web server behind a simulated network card. Both functions
 * first note what was asked, for the test to inspect, and then build the reply in memory. A name
 * query may get no reply at all, while a web request is answered with the file or a 404.
 */
#include "tests/simulator/network/lan.h"

#include "platform/byte_writer.h"

namespace vantrel::sim {

std::optional<ByteVector> Lan::AnswerQuery(EFI_IPv4_ADDRESS server, Bytes query) {
  constexpr uint16_t kAnswerFlags = 0x8180;
  constexpr uint16_t kQuestionName = 0xC00C;
  constexpr uint16_t kAlias = 5;
  constexpr size_t kHeaderSize = 12;
  if (!plugged) return std::nullopt;
  asked_servers.push_back(server);
  // The identifier comes high byte first: 0x12, 0x34 is noted as 0x1234.
  if (query.size() >= 2) query_ids.push_back(static_cast<uint16_t>(query[0] << 8 | query[1]));
  // The fault is asked first, so queries to a failing server count towards it too.
  if (lost_query.Strikes() || FailureOf(server) != EFI_SUCCESS) return std::nullopt;
  ByteWriter out;
  // Keeps the identifier and repeats all that follows the 12-byte header, so the query must be at
  // least that long.
  out.Append(query.first(2)).BigU16(kAnswerFlags).BigU16(1).BigU16(2).BigU32(0).Append(query.subspan(kHeaderSize));
  // The name is a pointer to offset 12, where the question starts. The alias takes 5 bytes: a
  // length, three letters and the final zero.
  out.BigU16(kQuestionName).BigU16(kAlias).BigU16(1).BigU32(60).BigU16(5).TerminatedAscii("\3www");
  out.TerminatedAscii("\3www").BigU16(1).BigU16(1).BigU32(60).BigU16(4).Write(kWebServer);
  ByteVector reply = out.Take();
  // Comes last, so a test can spoil a finished reply.
  if (alter_reply) alter_reply(reply);
  return reply;
}

EFI_STATUS Lan::FailureOf(EFI_IPv4_ADDRESS server) const {
  for (const auto& [failing, status] : failing_servers) {
    if (failing == server) return status;
  }
  return EFI_SUCCESS;
}

void Lan::AnswerRequest(const std::string& request, std::string& stream) {
  requests.push_back(request);
  // For "GET /a.efi HTTP/1.1" the path starts at 4 and ends before the space at 10.
  const size_t start = request.find(' ') + 1;
  const auto file = files.find(request.substr(start, request.find(' ', start) - start));
  if (file == files.end()) {
    stream += "HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\ngone";
    return;
  }
  stream.append("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(file->second.size()) + "\r\n\r\n");
  stream.append(file->second);
}

}  // namespace vantrel::sim
