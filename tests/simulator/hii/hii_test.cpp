/*
 * Exercises the simulated human-interface services mostly through their protocol functions, as a
 * driver would call them. The fixture starts a machine and takes the services from it, so strings,
 * notifications, configuration routing and pattern matching are tested on protocols that are
 * really installed. The string block test needs no machine and works on bytes alone.
 */
#include "tests/simulator/hii/hii.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/byte_writer.h"
#include "platform/device_path.h"
#include "platform/pool.h"
#include "platform/protocol.h"
#include "platform/uefi/hii_config_access.h"
#include "platform/variable.h"
#include "tests/simulator/hii/config_string.h"
#include "tests/simulator/machine.h"

namespace vantrel::sim {
namespace {

using testing::ElementsAre;
using testing::Pair;

constexpr EFI_GUID kGuid = MakeGuid("5a1d0c3e-77b2-4f0a-9e61-0c8d2f4b7a19");

class HiiTest : public testing::Test {
 protected:
  // Must stay first: the two references below are bound from it in the order of declaration.
  Machine machine_;
  Hii& hii_ = machine_.Get<Hii>();
  HiiDatabase& database_ = hii_.database();
};

TEST(StringPackageTest, NumbersStringsThroughEveryKindOfBlock) {
  using enum HiiStringBlock;
  // The last byte of a serialized package is its end block. It is dropped so that more blocks can
  // be appended by hand.
  ByteVector package = StringPackage{"en-US"}.Serialize();
  package.pop_back();
  ByteWriter out;
  out.Append(package).Write(kStringUcs2).TerminatedText(u"one").Write(kSkip1).U8(1).Write(kSkip2).U16(1);
  // The 6 is the length of the whole extension block: two type bytes, the two-byte length itself
  // and two bytes of data. It takes no string id.
  out.Write(kExt2).U8(0x40).U16(6).U16(0x1414).Write(kDuplicate).U16(1);
  out.Write(kStringsScsuFont).U8(0).U16(2).TerminatedAscii("five").TerminatedAscii("six");
  EXPECT_FALSE(StringPackage::Parse(out.bytes())) << "no end block";

  const auto parsed = StringPackage::Parse(out.Write(kEnd).bytes());
  ASSERT_TRUE(parsed);
  // Ids count from 1: "one" is 1, the two skips pass over 2 and 3, the duplicate of id 1 becomes
  // 4, and the last block gives 5 and 6.
  const decltype(parsed->strings) expected{u"one", std::nullopt, std::nullopt, u"one", u"five", u"six"};
  EXPECT_EQ(parsed->strings, expected);
}

TEST_F(HiiTest, StringsAnswerWithTheStatusThatTellsWhatIsMissing) {
  EFI_HII_HANDLE list = database_.Publish(kGuid, {StringPackage{"en-US", {u"English", u"Yes"}}.Serialize(),
                                                  StringPackage{"fr-FR", {u"Français", std::nullopt}}.Serialize()});
  HiiStringService& strings = hii_.strings();
  // Asks with no buffer and a size of 0, so EFI_BUFFER_TOO_SMALL is the answer for a string that
  // was found.
  const auto probe = [&](const char* language, EFI_STRING_ID id) {
    size_t size = 0;
    return strings.GetString(&strings, language, list, id, nullptr, &size, nullptr);
  };
  // Languages match in either case but not by prefix, so "en" does not find "en-US". Id 2 exists
  // in English alone, which makes French an invalid language for it, while id 3 exists nowhere and
  // is not found.
  EXPECT_EQ(probe("EN-us", 2), EFI_BUFFER_TOO_SMALL);
  EXPECT_EQ(probe("fr-FR", 2), EFI_INVALID_LANGUAGE);
  EXPECT_EQ(probe("en", 2), EFI_INVALID_LANGUAGE);
  EXPECT_EQ(probe("en-US", 3), EFI_NOT_FOUND);
  EXPECT_EQ(probe("en-US", 0), EFI_INVALID_PARAMETER);
  EXPECT_EQ(strings.SetString(&strings, list, 3, "en-US", u"No", nullptr), EFI_NOT_FOUND);

  EFI_STRING_ID id = 0;
  // The highest id is 2, so the new string gets 3. Once one language has the id, SetString accepts
  // it for English, which was refused above.
  ASSERT_EQ(strings.NewString(&strings, list, &id, "fr-FR", nullptr, u"Non", nullptr), EFI_SUCCESS);
  EXPECT_EQ(id, 3);
  EXPECT_EQ(strings.SetString(&strings, list, 3, "en-US", u"No", nullptr), EFI_SUCCESS);
  EXPECT_EQ(strings.new_string_count(), 1U);
}

TEST_F(HiiTest, WatchersSeeAPackageAfterItComesAndBeforeItGoes) {
  // Each notification's type, and the mark of the forms that the database held then. A watcher has no context.
  static std::vector<std::pair<HiiNotifyType, int>> log;
  // The log is static and would otherwise keep entries from an earlier run in the same process.
  log.clear();
  const auto watcher = [](HiiPackageType, const EFI_GUID*, const EFI_HII_PACKAGE_HEADER*, EFI_HII_HANDLE handle,
                          HiiNotifyType type) EFIAPI {
    const HostScope host;
    auto* database = static_cast<HiiDatabase*>(LocateProtocol<EFI_HII_DATABASE_PROTOCOL>());
    // The mark is the last byte of the first forms package, read from the database and not from
    // the notification, which proves what the list held at that moment.
    log.emplace_back(type, database->Find(handle)->Packages(HiiPackageType::kForms).at(0).back());
    return EFI_SUCCESS;
  };
  using enum HiiNotifyType;
  // One registration covers one notification type, so three are needed.
  for (const auto type : {kNewPack, kRemovePack, kAddPack}) {
    EFI_HANDLE registration = nullptr;
    EXPECT_EQ(
        database_.RegisterPackageNotify(&database_, HiiPackageType::kForms, nullptr, watcher, type, &registration),
        EFI_SUCCESS);
  }
  const auto forms = [](uint8_t mark) { return MakePackage(HiiPackageType::kForms, BytesOf(mark)); };
  EFI_HII_HANDLE list = database_.Publish(kGuid, {forms(10), StringPackage{"en-US"}.Serialize()});
  EXPECT_EQ(database_.Publish(kGuid, {forms(99)}), nullptr) << "the same list twice";
  EXPECT_EQ(database_.Update(list, {forms(20)}), EFI_SUCCESS);
  EXPECT_EQ(database_.Find(list)->string_packages.size(), 1U);
  EXPECT_EQ(database_.Remove(list), EFI_SUCCESS);

  // Publishing logs 10; the update logs the old 10 before it goes and 20 once it is there; removal
  // logs 20 while it is still held. The string package and the refused 99 leave no trace.
  EXPECT_THAT(log, ElementsAre(Pair(kNewPack, 10), Pair(kRemovePack, 10), Pair(kAddPack, 20), Pair(kRemovePack, 20)));
  EXPECT_EQ(database_.Remove(list), EFI_NOT_FOUND);
}

TEST_F(HiiTest, RoutesVariableStoresToNvramAndOthersToTheirDriver) {
  DevicePath path;
  path.Append(DeviceNodeKind::kHardwareVendor, BytesOf(kGuid));
  // The driver's refusal serves as a mark: EFI_ACCESS_DENIED below shows that the request reached
  // it.
  EFI_HII_CONFIG_ACCESS_PROTOCOL access{.RouteConfig = [](EFI_HII_CONFIG_ACCESS_PROTOCOL*, const char16_t*,
                                                          const char16_t**) EFIAPI { return EFI_ACCESS_DENIED; }};
  // Declared after the path and the access protocol, so they are destroyed before the objects they
  // were given.
  InstalledProtocol installed_path;
  InstalledProtocol installed_access;
  EXPECT_EQ(installed_path.Install(nullptr, path.get()), EFI_SUCCESS);
  EXPECT_EQ(installed_access.Install(installed_path.handle(), &access), EFI_SUCCESS);
  ByteWriter store;
  // The opcode is 30 bytes long: 1 + 1 + 2 + 16 + 4 + 2, and 4 for "Fan" with its terminator. The
  // store's size of 3 matches the variable written below.
  store.Write(IfrOpcode::kVarStoreEfi).U8(30).U16(1).Guid(kGuid).U32(kStored).U16(3).TerminatedAscii("Fan");
  database_.Publish(kGuid, {MakePackage(HiiPackageType::kForms, store.bytes())}, installed_path.handle());
  const Variable fan{u"Fan", kGuid};
  EXPECT_EQ(fan.Write(ByteVector{1, 2, 3}), EFI_SUCCESS);

  HiiConfigRouting& routing = hii_.routing();
  const char16_t* progress = nullptr;
  const auto route = [&](const Text& config) { return routing.RouteConfig(&routing, config.c_str(), &progress); };
  const Text header = MakeConfigHeader(kGuid, u"Fan", path.bytes());
  // The value is a hex number with its highest byte first, so AA lands at offset 1 and BB at
  // offset 2.
  EXPECT_EQ(route(header + u"&OFFSET=1&WIDTH=2&VALUE=BBaa"), EFI_SUCCESS);
  // Offset 2 plus width 2 is 4, one past the store's three bytes. The next value fails because g
  // is no hex digit.
  EXPECT_EQ(route(header + u"&OFFSET=2&WIDTH=2&VALUE=0000"), EFI_BUFFER_TOO_SMALL);
  EXPECT_EQ(route(header + u"&OFFSET=0&WIDTH=1&VALUE=0g"), EFI_INVALID_PARAMETER);
  // No variable store is named "Pump", so the driver is asked. The empty path after it leads to no
  // driver at all.
  EXPECT_EQ(route(MakeConfigHeader(kGuid, u"Pump", path.bytes())), EFI_ACCESS_DENIED);
  EXPECT_EQ(route(MakeConfigHeader(kGuid, u"Fan", DevicePath().bytes())), EFI_NOT_FOUND);
  EXPECT_THAT(ToVector(*fan.Read()), ElementsAre(1, 0xAA, 0xBB));

  char16_t* results = nullptr;
  ASSERT_EQ(routing.ExtractConfig(&routing, header.c_str(), &progress, &results), EFI_SUCCESS);
  // A header without offsets asks for the whole store. The bytes 01 AA BB are printed last byte
  // first.
  EXPECT_EQ(TakePoolText(results), header + u"&OFFSET=0000&WIDTH=0003&VALUE=bbaa01");
  EXPECT_EQ(progress, header.c_str() + header.size());
}

TEST_F(HiiTest, CollationMatchesPatternsInEitherCase) {
  auto* collation = LocateProtocol<EFI_UNICODE_COLLATION_PROTOCOL>();
  EXPECT_TRUE(collation->MetaiMatch(collation, u"Key0A", u"key[0-9a-f][0-9a-f]"));
  EXPECT_FALSE(collation->MetaiMatch(collation, u"Key0G", u"key[0-9a-f][0-9a-f]"));
  // The star runs across the first dot. Below, the s left over after the pattern ends makes the
  // match fail.
  EXPECT_TRUE(collation->MetaiMatch(collation, u"a.b.cap", u"*.C?P"));
  EXPECT_FALSE(collation->MetaiMatch(collation, u"a.caps", u"*.C?P"));
}

}  // namespace
}  // namespace vantrel::sim
