#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/support/download_site.h"
#include "tests/support/host_file.h"
#include "update/net/addresses.h"
#include "update/net/dns_message.h"
#include "update/net/download_index.h"
#include "update/net/http_message.h"
#include "update/net/scan.h"
#include "update/net/unzip.h"

namespace vantrel::update {
namespace {

TEST(Addresses, OnlyAWholeDottedQuadParses) {
  for (const char* text : {"192.168.1.1", " \t192.168.1.1 more"}) {
    EXPECT_EQ(ParseAddress(Widen(text)), (EFI_IPv4_ADDRESS{{192, 168, 1, 1}})) << text;
  }
  for (const char* text : {"256.1.1.1", "1.2.3", "1.2.3.4x", "1..2.3", "1.2.3.", "1.2.3.4.5", "", " "}) {
    EXPECT_FALSE(ParseAddress(Widen(text))) << text;
  }
}

TEST(Dns, RefusesBadNamesAndEveryUnsoundReply) {
  const std::string label(31, 'a');
  for (const std::string& host : {label + "a.com", label + '.' + label + '.' + label + '.' + label, label + ".."}) {
    EXPECT_FALSE(BuildDnsQuery(1, host)) << host;
  }
  const ByteVector query = *BuildDnsQuery(0x1234, "example.test.com");
  ASSERT_EQ(query.size(), 34U);
  const ByteVector reply = *sim::Lan().AnswerQuery({}, query);
  EXPECT_EQ(ParseDnsReply(query, reply).value_or({}), sim::Lan::kWebServer);

  for (size_t size = 0; size < reply.size(); ++size) EXPECT_FALSE(ParseDnsReply(query, Bytes(reply).first(size)));
  // Identifier, response and recursion flags, error code, question count, name, type, class; then the answer's type,
  // class and length.
  const size_t end = reply.size();
  const std::pair<size_t, uint8_t> flips[] = {{0, 1},  {1, 1},  {2, 0x80}, {3, 0x80},     {3, 3},        {5, 3},
                                              {14, 1}, {30, 1}, {33, 2},   {end - 14, 1}, {end - 12, 1}, {end - 5, 7}};
  for (const auto& [offset, bits] : flips) {
    ByteVector bad = reply;
    bad[offset] ^= bits;
    EXPECT_FALSE(ParseDnsReply(query, bad)) << offset;
  }
}

TEST(Http, APathCannotBreakOutOfTheRequestLine) {
  EXPECT_TRUE(BuildHttpRequest("h", "/a b\r\nX: \xE9")->starts_with("GET /a%20b%0D%0AX:%20%E9 HTTP/1.1\r\n"));
  EXPECT_FALSE(BuildHttpRequest("h", "http://other/"));
  EXPECT_FALSE(BuildHttpRequest("h\r\nX: y", "/"));
  EXPECT_FALSE(BuildHttpRequest("h", std::string(128, '/')));
}

TEST(Http, AResponseMayBeSplitAnywhere) {
  const Bytes text =
      ElementBytes(std::string_view("HTTP/1.1 200 OK\r\nX-Content-Length: 1\r\ncontent-length:4\r\n\r\nbody"));
  for (size_t split = 0; split < text.size(); ++split) {
    HttpResponse response(4);
    ASSERT_EQ(response.Add(text.first(split)), EFI_SUCCESS);
    ASSERT_FALSE(response.complete());
    ASSERT_EQ(response.Add(text.subspan(split)), EFI_SUCCESS);
    ASSERT_TRUE(response.complete());
    EXPECT_EQ(AsciiOf(response.TakeBody()), "body");
  }
}

TEST(Http, RefusesABodyOfUnknownOrExcessiveLength) {
  for (const std::string& fields : std::initializer_list<std::string>{
           "Server: x", "Content-Length: 101", "Content-Length: -1", "Content-Length: 18446744073709551617",
           "Content-Length: 1\r\nContent-Length: 2", "Content-Length: 1\r\nTransfer-Encoding: chunked",
           "Content-Length: 1\r\nX: " + std::string(5000, 'x')}) {
    EXPECT_TRUE(EFI_ERROR(HttpResponse(100).Add(ElementBytes("HTTP/1.1 200 OK\r\n" + fields + "\r\n\r\n")))) << fields;
  }
}

TEST(DownloadIndex, KeepsEachEntryToItself) {
  const std::string text =
      "<version>\t300\n<release-date> 15/03/2016\n<path> /pub/dir/NEW.zip\n"
      "<version> 900\r\n<release-date> 1/1/2020\r\n"                        // no path
      "<version> 901\r\n<release-date> 1/1/2020\r\n<path> none\r\n\\x\r\n"  // none on its line
      "<version> 902\r\n<release-date> 1/1/2020\r\n<path> \\pub\\\r\n"      // no name
      "<version> 200\r\n<release-date> 7\r\n<path> ftp\\pub\\OLD.zip";
  const auto index = ParseDownloadIndex(ElementBytes(text));
  ASSERT_EQ(index->size(), 2U);
  const IndexEntry& newest = *NewestEntry(*index);
  EXPECT_EQ(newest.Path(), "/pub/dir/NEW.zip");
  EXPECT_EQ(std::tuple(newest.day, newest.month, newest.year), std::tuple(15, 3, 16));
  EXPECT_EQ(index->back().Path(), "/pub/OLD.zip");

  std::string many;
  for (int i = 0; i < 11; ++i) many += text + '\n';
  EXPECT_EQ(ParseDownloadIndex(ElementBytes(many))->size(), 20U);
  EXPECT_TRUE(ParseDownloadIndex({})->empty());
}

TEST(Unzip, GivesAPlainNameAndChecksTheSizes) {
  const ByteVector content(1000, 7);
  const std::pair<std::string, Text> names[] = {
      {"a/b\\X.CAP", u"X.CAP"},    {"c:x\x1B", u"c_x_"}, {"", u""}, {"dir/", u""}, {"a/..", u""},
      {std::string(128, 'n'), u""}};
  for (const auto& [name, plain] : names) {
    EXPECT_EQ(UnzipFirstEntry(ElementBytes(sim::Zip(name, content))).value_or({}).name, plain) << name;
  }
  const std::string archive = sim::Zip("X.CAP", content);
  EXPECT_EQ(UnzipFirstEntry(ElementBytes(archive), 999).status(), EFI_OUT_OF_RESOURCES);
  for (size_t size = 0; size < archive.size(); ++size) {
    EXPECT_EQ(UnzipFirstEntry(ElementBytes(archive).first(size)).status(), EFI_VOLUME_CORRUPTED);
  }
}

// Archives as people make them: by Info-ZIP, also from a pipe and in Zip64, by 7-Zip and by Python, each made now.
TEST(Unzip, TakesStoredAndDeflatedEntriesAsToolsWriteThem) {
  const std::filesystem::path folder = testing::TempDir() + "unzip_tools";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  ByteVector image(300'000);
  for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i < 100'000 ? i * 7919 >> 5 : i % 13);
  std::ofstream(folder / "K.CAP", std::ios::binary).write(reinterpret_cast<const char*>(image.data()), image.size());
  const std::string python = "/usr/bin/python3 -c 'import sys, zipfile as z; ";
  const std::tuple<const char*, std::string, EFI_STATUS> cases[] = {
      {"K.CAP", "zip -q -0 a.zip K.CAP", EFI_SUCCESS},
      {"K.CAP", "zip -q -9 a.zip K.CAP", EFI_SUCCESS},
      {"-", "zip -q - - < K.CAP > a.zip", EFI_SUCCESS},
      {"K.CAP", "zip -q -fz a.zip K.CAP", EFI_SUCCESS},
      {"K.CAP", "7z a -bd -tzip -mx=0 a.zip K.CAP", EFI_SUCCESS},
      {"K.CAP", "7z a -bd -tzip -mm=Deflate a.zip K.CAP", EFI_SUCCESS},
      {"K.CAP", "7z a -bd -tzip -mm=Deflate64 a.zip K.CAP", EFI_INCOMPATIBLE_VERSION},
      {"K.CAP", "7z a -bd -tzip -mm=BZip2 a.zip K.CAP", EFI_INCOMPATIBLE_VERSION},
      {"K.CAP", "7z a -bd -tzip -mm=LZMA a.zip K.CAP", EFI_INCOMPATIBLE_VERSION},
      {"K.CAP", python + "z.ZipFile(\"a.zip\", \"w\").write(\"K.CAP\")'", EFI_SUCCESS},
      {"K.CAP", python + "z.ZipFile(\"a.zip\", \"w\", z.ZIP_DEFLATED).write(\"K.CAP\")'", EFI_SUCCESS},
      {"K.CAP", python + "z.ZipFile(sys.stdout.buffer, \"w\", z.ZIP_DEFLATED).write(\"K.CAP\")' | cat > a.zip",
       EFI_SUCCESS},
      {"K.CAP",
       python + "w = z.ZipFile(\"a.zip\", \"w\"); w.open(\"K.CAP\", \"w\", force_zip64=True).write("
                "open(\"K.CAP\", \"rb\").read())'",
       EFI_SUCCESS},
      {"K.CAP", python + "z.ZipFile(\"a.zip\", \"w\", z.ZIP_BZIP2).write(\"K.CAP\")'", EFI_INCOMPATIBLE_VERSION},
      {"K.CAP", python + "z.ZipFile(\"a.zip\", \"w\", z.ZIP_LZMA).write(\"K.CAP\")'", EFI_INCOMPATIBLE_VERSION},
  };
  for (const auto& [name, command, status] : cases) {
    SCOPED_TRACE(command);
    std::filesystem::remove(folder / "a.zip");
    ASSERT_EQ(std::system(("cd " + folder.string() + " && (" + command + ") > /dev/null").c_str()), 0);
    const ByteVector archive = ReadHostFile((folder / "a.zip").string());
    const auto file = UnzipFirstEntry(archive);
    ASSERT_EQ(file.status(), status);
    if (!file) continue;
    EXPECT_EQ(file->name, Widen(name));
    EXPECT_TRUE(SameBytes(file->content, image));
  }
}

}  // namespace
}  // namespace vantrel::update
