// The variables that setup and the board read back from the store, where an operating system, an older firmware or a
// damaged flash part may have left anything. The first byte chooses the variable, the rest is what it holds; each goes
// through the code that reads it at a start or when setup opens, on a board that was started once.

#include <array>
#include <memory>

#include "app/exits/change_log.h"
#include "app/fans/fan_record_checks.h"
#include "app/favourites/favourites.h"
#include "app/front/front_page_order.h"
#include "board/user_profiles.h"
#include "boot/flow/boot_flow_variable.h"
#include "boot/flow/damaged_records.h"
#include "boot/options/option_variables.h"
#include "engine/data/variable.h"
#include "engine/defaults/default_sets.h"
#include "engine/strings/language_variables.h"
#include "platform/adapters/crc32.h"
#include "platform/board_settings.h"
#include "platform/byte_reader.h"
#include "platform/fans/fan_records.h"
#include "platform/password_record.h"
#include "tests/support/simulated_board.h"

namespace vantrel {
namespace {

constexpr Variable kTimeout{u"Timeout", EFI_GLOBAL_VARIABLE};

enum class Tag : uint8_t {
  kFavourites,
  kFrontPageOrder,
  kEventLog,
  kFanSettings,
  kFactoryCurves,
  kPasswordRecord,
  kPlatformLang,
  kBootFlow,
  kTimeout,
  kBootNext,
  kProfile,
  kCount,
};

SimulatedBoard& Board() {
  static auto* board = [] {
    auto* started = new SimulatedBoard;  // kept to the end: its machine checks for leaks as it goes
    if (EFI_ERROR(started->StartBoard())) __builtin_trap();
    // As when setup opens: the profile callback finds the working copy through them.
    started->machine().Call([started] { started->driver().setup_services.InstallSetupServices(); });
    return started;
  }();
  return *board;
}

void ReadFans(engine::Engine& engine) {
  const auto settings = kVentora.ReadAs<std::array<FAN_SETTINGS, kFanCount>>();
  const auto factory = kVentoraConfig.ReadAs<FACTORY_FAN_CURVES>();
  FanRecords records;
  records.Build(settings ? settings->data() : nullptr, factory ? &*factory : nullptr);
  // At the start, on the stores; then when setup opens, on its working copy.
  app::RepairStoredFanRecords(engine);
  engine.values.FreeWorkingCopy();
  if (!EFI_ERROR(engine.values.BuildVariableCache())) app::RepairFanRecords(engine);
}

// A profile that the board exported, with a patch: a random file would only ever fail its sum. The input is a byte of
// flags, the patch's offset and the patch; one flag cuts the file after the patch, the other mends its sum.
ByteVector Profile(Bytes patch) {
  constexpr uint8_t kCut = 1;
  constexpr uint8_t kMendSum = 2;
  constexpr size_t kHeaderSize = 16;
  constexpr size_t kSumAt = 12;
  size_t size = 0;
  void* exported = nullptr;
  (void)board::UserProfiles::Exchange(ProfileMode::kExport, &size, &exported);
  ByteVector profile = ToVector(BytesAt(exported, size));
  ByteReader in(patch);
  const uint8_t flags = in.U8();
  const size_t offset = std::min<size_t>(in.U16(), profile.size());
  const Bytes bytes = in.Rest();
  profile.resize(std::max(profile.size(), offset + bytes.size()));
  std::ranges::copy(bytes, profile.begin() + offset);
  if (flags & kCut) profile.resize(offset + bytes.size());
  if ((flags & kMendSum) && profile.size() >= kHeaderSize) {
    StoreLittleEndian(MutableBytes(profile).subspan(kSumAt, sizeof(uint32_t)),
                      Crc32(Bytes(profile).subspan(kHeaderSize)));
  }
  return profile;
}

void Read(Tag tag, Bytes value, SimulatedBoard& board) {
  Driver& driver = board.driver();
  engine::Engine& engine = driver.engine;
  switch (tag) {
    case Tag::kFavourites: {
      const app::Favourites favourites(engine);
      (void)favourites.Questions();
      break;
    }
    case Tag::kFrontPageOrder: {
      auto order = app::ReadFrontPageOrder();
      std::ranges::sort(order);
      if (order != app::kDefaultFrontPageOrder) __builtin_trap();  // each button once
      break;
    }
    case Tag::kEventLog: (void)app::ReadChangeLog(); break;
    case Tag::kFanSettings:
    case Tag::kFactoryCurves: ReadFans(engine); break;
    case Tag::kPasswordRecord:
      engine.values.FreeWorkingCopy();
      boot::ReportDamagedRecords(driver.text_ui);
      (void)ReadStoredQuietBoot();
      break;
    case Tag::kPlatformLang:
      (void)engine::ReadPlatformLanguage();
      (void)engine::ReadPlatformLanguageCodes();
      break;
    case Tag::kBootFlow: (void)boot::ReadBootFlow(); break;
    case Tag::kTimeout: {
      const auto stored = engine.values.GetSetupVariable(engine::kTimeoutVariable);
      if (stored) (void)LoadLittleEndian(*stored);
      break;
    }
    case Tag::kBootNext: (void)driver.boot.options.LoadBootAndDriverOptions(); break;
    case Tag::kProfile: {
      // Profiles are made from setup's working copy, and go into it.
      if (engine.values.working().empty() && EFI_ERROR(engine.values.BuildVariableCache())) break;
      ByteVector profile = Profile(value);
      size_t size = profile.size();
      void* data = profile.data();
      (void)board::UserProfiles::Exchange(ProfileMode::kImport, &size, &data);
      break;
    }
    case Tag::kCount: break;
  }
}

const Variable* StoreOf(Tag tag) {
  switch (tag) {
    case Tag::kFavourites: return &settings::kFavourites;
    case Tag::kFrontPageOrder: return &app::kFrontPageLayoutOrder;
    case Tag::kEventLog: return &settings::kBiosEventLog;
    case Tag::kFanSettings: return &kVentora;
    case Tag::kFactoryCurves: return &kVentoraConfig;
    case Tag::kPasswordRecord: return &kPasswordRecord;
    case Tag::kPlatformLang: return &engine::kPlatformLang;
    case Tag::kBootFlow: return &boot::kBootFlow;
    case Tag::kTimeout: return &kTimeout;
    case Tag::kBootNext: return &boot::kBootNext;
    default: return nullptr;  // a profile is a file
  }
}

}  // namespace
}  // namespace vantrel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantrel;
  if (size == 0 || data[0] >= static_cast<uint8_t>(Tag::kCount)) return -1;
  const auto tag = static_cast<Tag>(data[0]);
  const Bytes value(data + 1, size - 1);
  SimulatedBoard& board = Board();
  // Each input starts from what the board stored, and leaves it so.
  const Variable* store = StoreOf(tag);
  const auto before = store ? board.machine().variables().Get(*store) : std::nullopt;
  if (store) board.machine().variables().Set(*store, value);
  board.machine().Call([&] { Read(tag, value, board); });
  if (store) board.machine().variables().Set(*store, before.value_or(ByteVector()));
  return 0;
}
