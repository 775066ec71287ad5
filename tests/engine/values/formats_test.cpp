#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>

#include "engine/config/config_string.h"
#include "engine/defaults/nvar_store.h"
#include "engine/values/order.h"
#include "platform/byte_writer.h"

namespace vantrel::engine {
namespace {

using testing::ElementsAre;
using testing::Optional;

constexpr uint16_t kOff = 0xFFFF;
constexpr EFI_GUID kGuid = MakeGuid("04030201-0605-0807-090A-0B0C0D0E0FAB");

TEST(Order, FollowsAChoice) {
  const ListedOption options[] = {{1, 1}, {2, 1}, {3, 1}, {9, ListedOption::kHidden}};
  const struct {
    Order before;
    size_t position;
    uint16_t choice;
    Order after;
  } cases[] = {
      {{1, 2, 3, 9}, 0, kOff, {2, 3, kOff, 9}},
      {{1, 2, 3, 9}, 0, 3, {3, 2, 1, 9}},
      {{1, 2, kOff, 9}, 0, 3, {3, 2, kOff, 9}},
      {{1, kOff, kOff, 9}, 2, 3, {1, 3, kOff, 9}},
      {{1, 2, kOff, 9}, 2, 1, {2, 1, kOff, 9}},
      {{1}, 3, 2, {1, 2, kOff, kOff}},
      // Refused: no such position, no such option.
      {{1, 2, 3, 9}, 4, 1, {}},
      {{1, 2, 3, 9}, 0, 7, {}},
  };
  for (const auto& c : cases) {
    const auto value = BuildOrderValue(ElementBytes(c.before), 2 * c.position, c.choice, options, kOff);
    EXPECT_EQ(value ? ParseOrder(*value) : Order(), c.after) << testing::PrintToString(c.before) << c.choice;
  }
}

TEST(Order, IsStoredWithEachOptionOnce) {
  const ListedOption options[] = {{1, 1}, {2, 1}, {3, 0}, {9, ListedOption::kHidden}};
  EXPECT_EQ(BuildStoredOrder(Order{2, kOff, 1, 9}, options, kOff), (Order{2, 3, 1, 9}));
  EXPECT_EQ(BuildStoredOrder(Order{7, 2, 2, 1}, options, kOff), (Order{2, 1, 3, 9}));
}

TEST(ConfigString, IsEncoded) {
  EXPECT_EQ(BuildConfigHeader(kGuid, u"Az", ByteVector{0x7F, 4}),
            u"GUID=0102030405060708090a0b0c0d0e0fab&NAME=0041007a&PATH=7f04");
  EXPECT_EQ(BlockResponse(0x1A, ByteVector{0x34, 0xAB}), u"OFFSET=1a&WIDTH=2&VALUE=AB34");
}

TEST(ConfigString, GivesOnlyTheBytesThatAReplyCovers) {
  const struct {
    const char16_t* elements;
    ByteVector bytes;
  } cases[] = {
      {u"OFFSET=8&WIDTH=4&VALUE=11223344", {0x44, 0x33, 0x22, 0x11}},
      {u"OFFSET=8&WIDTH=4&VALUE=344", {0x44, 3, 0, 0}},
      {u"OFFSET=a&WIDTH=9&VALUE=ff1122&OFFSET=7&WIDTH=3&VALUE=334455", {0x44, 0x33, 0x22, 0x11}},
      {u"OFFSET=8&WIDTH=1&VALUE=44&OFFSET=b&WIDTH=1&VALUE=11", {0x44}},
      {u"OFFSET=8&WIDTH=1&VALUE=44&GUID=0&NAME=0&PATH=0&ALTCFG=0000&OFFSET=9&WIDTH=1&VALUE=33", {0x44}},
      {u"OFFSET=8&WIDTH=4", {}},
      {u"OFFSET=8&WIDTH=4&VALUE=12x4", {}},
      {u"OFFSET=8&WIDTH=fffffffffffffffc&VALUE=1", {}},
  };
  for (const auto& c : cases) {
    const auto value = ParseBufferResponse(Text(u"GUID=0&NAME=0&PATH=0&") + c.elements, 8, 4);
    EXPECT_EQ(value ? ToVector(*value) : ByteVector(), c.bytes) << Narrow(c.elements);
  }
  EXPECT_EQ(ParseBufferResponse(u"OFFSET=8&WIDTH=4&VALUE=1", 8, 4).status(), EFI_NOT_FOUND);
}

TEST(ConfigString, TellsTheNameOfAStoreThatItsDriverKeepsUnderAnotherOne) {
  const TextView ours = u"GUID=1a&NAME=0041&PATH=7f";
  const struct {
    TextView response;
    TextView header;  // empty for none
  } cases[] = {
      {u"GUID=1A&NAME=0042&PATH=7F&OFFSET=0&WIDTH=4&VALUE=01020304", u"GUID=1A&NAME=0042&PATH=7F"},
      {u"GUID=1a&NAME=0041&PATH=7f&OFFSET=0&WIDTH=4&VALUE=01020304", {}},  // its own name: nothing new
      {u"GUID=2b&NAME=0042&PATH=7f&OFFSET=0&WIDTH=4&VALUE=01020304", {}},
      {u"GUID=1a&NAME=0042&PATH=7e&OFFSET=0&WIDTH=4&VALUE=01020304", {}},
      {u"GUID=1a&NAME=0042&PATH=7f&OFFSET=0&WIDTH=2&VALUE=0102", {}},  // shorter than the form's store
      {u"GUID=1a&NAME=0042&PATH=7f&OFFSET=0&WIDTH=4&VALUE=01020304&GUID=1a&NAME=0043&PATH=7f", {}},
      {u"GUID=1a&NAME=0042&PATH=7f", {}},
  };
  for (const auto& c : cases) {
    const auto header = RenamedStoreHeader(ours, c.response, 4);
    EXPECT_EQ(header ? Narrow(*header) : "", Narrow(c.header)) << Narrow(c.response);
  }
}

TEST(ConfigString, NameValuesSurviveTheRoundTrip) {
  const char16_t text[6] = u"Fan";
  EXPECT_EQ(EncodeNameValue(BytesOf(text), sizeof(text)), u"00460061006E");
  for (const Bytes value : {BytesOf(text), BytesOf(kGuid).first(4)}) {
    const Text reply = u"GUID=0&NAME=0&PATH=0&MyName=1&Name=" + EncodeNameValue(value, value.size());
    EXPECT_EQ(ToVector(ParseNameValueResponse(reply, u"Name", value.size()).value_or({})), ToVector(value));
  }
}

constexpr uint8_t kNamed = NVAR_RECORD::kValid | NVAR_RECORD::kAsciiName;
constexpr uint8_t kNewer = NVAR_RECORD::kValid | NVAR_RECORD::kDataOnly;

// A linked record points at the one that follows it.
ByteVector Record(uint8_t flags, bool linked, ByteVector body) {
  const auto size = static_cast<uint16_t>(sizeof(NVAR_RECORD) + body.size());
  const uint32_t next = linked ? size : NVAR_RECORD::kNoNext;
  return ByteWriter().U32(NVAR_RECORD::kSignature).U16(size).U32(next | uint32_t{flags} << 24).Append(body).Take();
}

ByteVector SummedVersion(uint8_t data, bool linked, int error) {
  ByteVector record = Record(kNewer | NVAR_RECORD::kExtendedHeader, linked, {data, 1, 0, 4, 0});
  record[12] = static_cast<uint8_t>(error - std::accumulate(record.begin() + 9, record.end(), int{record[4]}));
  return record;
}

std::optional<ByteVector> Lookup(std::initializer_list<ByteVector> records) {
  ByteWriter image;
  for (const ByteVector& record : records) image.Append(record);
  const auto data = NvarStore(image.Guid(kGuid).bytes()).GetNvarVariable(u"A", kGuid);
  return data ? std::optional(ToVector(*data)) : std::nullopt;
}

TEST(NvarStore, GivesTheNewestSoundVersion) {
  const ByteVector first = Record(kNamed, true, {0, 'A', 0, 1});
  EXPECT_THAT(Lookup({first, SummedVersion(2, true, 0), Record(kNewer, false, {3})}), Optional(ElementsAre(3)));
  EXPECT_THAT(Lookup({first, SummedVersion(2, false, 0)}), Optional(ElementsAre(2)));
  EXPECT_THAT(Lookup({first, SummedVersion(2, true, 1), Record(kNewer, false, {3})}), Optional(ElementsAre(1)));
  const ByteVector wide = ByteWriter().Guid(kGuid).TerminatedText(u"A").U8(4).Take();
  EXPECT_THAT(Lookup({Record(NVAR_RECORD::kValid | NVAR_RECORD::kInlineGuid, false, wide)}), Optional(ElementsAre(4)));
}

TEST(NvarStore, TakesNothingFromADamagedRecord) {
  EXPECT_FALSE(Lookup({Record(NVAR_RECORD::kAsciiName, false, {0, 'A', 0, 1})})) << "not valid";
  EXPECT_FALSE(Lookup({Record(kNamed, false, {0, 'A'})})) << "name";
  EXPECT_FALSE(Lookup({Record(kNamed, false, {200, 'A', 0, 1})})) << "GUID index";
  EXPECT_FALSE(Lookup({Record(kNamed | NVAR_RECORD::kExtendedHeader, false, {0, 'A', 0, 0, 99, 0})})) << "header";
}

}  // namespace
}  // namespace vantrel::engine
