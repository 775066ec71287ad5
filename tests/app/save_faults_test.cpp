// A save that goes wrong at each of its writes in turn, and a start after it.
#include <cstdio>
#include <cstdlib>

#include "app/exits/exit_actions.h"
#include "app/favourites/favourites.h"
#include "app/front/front_page_order.h"
#include "boot/options/boot_option.h"
#include "engine/values/order.h"
#include "platform/board_settings.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "tests/support/setup_test.h"

namespace vantrel::app {
namespace {

using testing::Contains;
using testing::HasSubstr;
using Entries = std::vector<sim::VariableStore::Entry>;

constexpr size_t kOptions = 3;
constexpr size_t kAllocationStride = 20;

class SaveFaults : public SetupTest {
 protected:
  SaveFaults() {
    for (uint16_t number = 1; number <= kOptions; ++number) AddBootOption(number);
    machine().variables().Set(engine::kBootOrder, ElementBytes(engine::Order{1, 2, 3}));
  }

  // The same start each time: the stored variables of `entries`, and the same hour.
  void EnterSetupWith(const Entries& entries) {
    Restore(entries);
    EnterSetup();
  }
  void Restore(const Entries& entries) {
    sim::VariableStore& store = machine().variables();
    for (const auto& entry : Entries(store.entries())) store.Set({entry.name.c_str(), entry.guid}, {});
    for (const auto& entry : entries) store.Set({entry.name.c_str(), entry.guid, entry.attributes}, entry.data);
    ASSERT_EQ(machine().clock().Set({.Year = 2024, .Month = 3, .Day = 15, .Hour = 10}), EFI_SUCCESS);
  }
  // The names of the variables that one of the two has and the other has not, or has otherwise.
  static std::vector<std::string> Differences(const Entries& one, const Entries& other) {
    std::vector<std::string> names;
    const auto lacks = [&](const Entries& entries, const Entries& of) {
      for (const auto& entry : entries) {
        const bool kept = std::ranges::any_of(of, [&](const auto& other) {
          return other.name == entry.name && other.guid == entry.guid && other.attributes == entry.attributes &&
                 Comparable(other) == Comparable(entry);
        });
        if (!kept && std::ranges::count(names, Narrow(entry.name)) == 0) {
          names.push_back(Narrow(entry.name));
        }
      }
    };
    lacks(one, other);
    lacks(other, one);
    std::ranges::sort(names);
    return names;
  }
  Entries Stored() { return NonVolatile(machine().variables().entries()); }
  static Entries NonVolatile(Entries entries) {
    std::erase_if(entries, [](const auto& entry) { return (entry.attributes & EFI_VARIABLE_NON_VOLATILE) == 0; });
    return entries;
  }

  // Edits that reach most of what a save writes: the front page's tiles, favourites, the boot order, questions of
  // the setup variable and of the time-out, and the lighting.
  void EditEverything() {
    GoToFrontPage();
    Type(u"-");
    Click("Enter Setup");
    if (session().navigator().current()->mode() != SetupMode::kEasy) Press({SCAN_F7});
    DragDownOneRow("System 1");
    Press({SCAN_F7});
    Press({SCAN_F3});
    Click("Recover Default");
    Press({SCAN_ESC});
    Enter(u"post delay", u"7");
    Enter(u"asset tag", u"Lab");
    Press({SCAN_F4});
    Click("OFF");
  }
  // On the easy page's list of boot options.
  void DragDownOneRow(std::string_view text) {
    const gui::CView* row = Find(text);
    ASSERT_TRUE(row) << text;
    const Point start = row->GetAbsolutePosition() + Point{4, 4};
    for (int moved = 0; moved <= 56; moved += 8) {
      board().Find<board::PointerInput>()->Report(start + Point{0, moved}, PointerCode::kLeftButton);
      Settle();
    }
    board().Find<board::PointerInput>()->Report(start + Point{0, 56}, PointerCode::kNone);
    Settle(2 * kSlideMs);
  }
  void GoToFrontPage() {
    machine().Call([&] { AskToLeaveSetup(session()); });
    Settle();
    Type(u"\r");
  }
  void Save() {
    Press({SCAN_F10});
    Type(u"\r");
  }
  // Saves with the n-th operation that `fault` counts going wrong. False once the save has fewer than n of them.
  bool SaveStruckAt(sim::Fault& fault, size_t n) {
    fault.Arm(n);
    Save();
    const bool struck = fault.struck();
    fault.Disarm();
    return struck;
  }

  // The change log without its time stamp, which depends on how long the start took; other variables as they are.
  static ByteVector Comparable(const sim::VariableStore::Entry& entry) {
    if (entry.name != settings::kBiosEventLog.name) return entry.data;
    ByteReader in(entry.data);
    in.TerminatedText();
    return ToVector(in.Rest());
  }

  // Each stored variable is as it was before the save or as the whole save left it, and reads as its kind.
  void ExpectWellFormed(const Entries& before, const Entries& after) {
    const auto find = [](const Entries& entries, const sim::VariableStore::Entry& entry) {
      const auto match = std::ranges::find_if(
          entries, [&](const auto& other) { return other.name == entry.name && other.guid == entry.guid; });
      return match == entries.end() ? nullptr : &*match;
    };
    for (const auto& entry : machine().variables().entries()) {
      if ((entry.attributes & EFI_VARIABLE_NON_VOLATILE) == 0) continue;
      SCOPED_TRACE(Narrow(entry.name));
      const auto* old_entry = find(before, entry);
      const auto* new_entry = find(after, entry);
      const auto same = [&](const sim::VariableStore::Entry* other) {
        return other && Comparable(*other) == Comparable(entry);
      };
      EXPECT_TRUE(same(old_entry) || same(new_entry));
      if (const auto number = boot::ParseNumberedName(entry.name, u"Boot")) {
        EXPECT_TRUE(boot::ParseLoadOption(*number, entry.data));
      } else if (entry.name == engine::kBootOrder.name) {
        EXPECT_EQ(entry.data.size() % sizeof(uint16_t), 0U);
      } else if (entry.name == kFrontPageLayoutOrder.name) {
        engine::Order order = engine::ParseOrder(entry.data);
        std::ranges::sort(order);
        EXPECT_EQ(order, (engine::Order{5, 6, 7, 8, 9}));
      } else if (entry.name == settings::kFavourites.name) {
        EXPECT_EQ(entry.data.size() % sizeof(FAVORITE_ENTRY), 0U);
      } else if (entry.name == settings::kBiosEventLog.name) {
        ByteReader in(entry.data);
        while (!in.AtEnd()) in.TerminatedText();
        EXPECT_TRUE(in.Ok());
      }
    }
  }

  // Setup opens, and from it the first option of the boot order starts.
  void ExpectSetupAndBoot() {
    booted_.clear();
    EnterSetup();
    GoToFrontPage();
    Click("Boot Override");
    Click("System 1");
    EXPECT_THAT(booted_, Contains(1));
  }
};

TEST_F(SaveFaults, EachFailedOrCutWriteLeavesAWorkingMachine) {
  machine().AddDisk(sim::Bus::kUsb);
  ASSERT_NO_FATAL_FAILURE(EnterSetupWith(Entries(machine().variables().entries())));
  const Entries before = machine().variables().entries();
  EditEverything();
  machine().variables().ClearLog();
  Save();
  ASSERT_EQ(machine().reset_type(), EfiResetCold);
  const Entries after = Stored();
  ASSERT_GT(machine().variables().log().size(), 5U);

  for (size_t n = 1;; ++n) {
    SCOPED_TRACE("write " + std::to_string(n));
    EnterSetupWith(before);
    EditEverything();
    machine().variables().ClearLog();
    if (!SaveStruckAt(machine().variables().write_fault(), n)) break;
    const auto failed =
        std::ranges::find(machine().variables().log(), EFI_DEVICE_ERROR, &sim::VariableStore::Write::status);
    ASSERT_NE(failed, machine().variables().log().end());
    SCOPED_TRACE(Narrow(failed->name));
    if (machine().reset_type()) {
      // Only the bookkeeping after the settings, the change log and the count of saves, may fail without holding up
      // the reset.
      const std::string name = Narrow(failed->name);
      EXPECT_THAT(name, testing::AnyOf("BiosEventLog", "SetUpdateCountVar"));
      EXPECT_THAT(Differences(Stored(), after), testing::ElementsAre(name));
    } else {
      EXPECT_THAT(Texts(), Contains(HasSubstr("could not be saved")));
    }
    ASSERT_EQ(RestartBoard(), EFI_SUCCESS);
    ExpectWellFormed(before, after);
    ExpectSetupAndBoot();
  }
  for (size_t n = 1;; ++n) {
    SCOPED_TRACE("power cut after write " + std::to_string(n));
    EnterSetupWith(before);
    EditEverything();
    if (!SaveStruckAt(machine().variables().power_cut(), n)) break;
    EXPECT_EQ(machine().state(), sim::RunState::kPowerCut);
    ASSERT_EQ(RestartBoard(), EFI_SUCCESS);
    ExpectWellFormed(before, after);
    ExpectSetupAndBoot();
  }
}

// An allocation whose size comes from input fails, anywhere from the start of the boot phase until setup shows, and
// then anywhere in a save.
TEST_F(SaveFaults, EachFailedAllocationLeavesAWorkingMachine) {
  ASSERT_NO_FATAL_FAILURE(EnterSetupWith(Entries(machine().variables().entries())));
  const Entries before = machine().variables().entries();
  Enter(u"post delay", u"7");
  Save();
  ASSERT_EQ(machine().reset_type(), EfiResetCold);
  const Entries after = Stored();

  sim::Fault& fault = machine().heap().allocation_fault();
  // Each one takes two starts: by hand VANTREL_SWEEP_STRIDE=1 tries every allocation, CI one in kAllocationStride.
  const char* stride_text = std::getenv("VANTREL_SWEEP_STRIDE");
  const size_t stride = stride_text ? std::max(1UL, std::strtoul(stride_text, nullptr, 0)) : kAllocationStride;
  size_t tried = 0;
  for (size_t n = 1;; n += stride, ++tried) {
    SCOPED_TRACE("allocation " + std::to_string(n) + " of the start");
    Restore(before);
    machine().variables().SetAs<uint64_t>(Variable{u"OsIndications", EFI_GLOBAL_VARIABLE}, 1);
    ASSERT_EQ(RestartBoard(), EFI_SUCCESS);
    fault.Arm(n);
    StartBootPhase();
    const bool in_setup = machine().RunUntil([&] { return IsInSetup(); });
    const bool struck = fault.struck();
    fault.Disarm();
    if (!struck) break;
    // Whatever the start could not do, the options and their order are as they were.
    EXPECT_THAT(Differences(Stored(), NonVolatile(before)), testing::IsEmpty());
    if (in_setup) Settle();
    ASSERT_EQ(RestartBoard(), EFI_SUCCESS);
    ExpectWellFormed(before, after);
    ExpectSetupAndBoot();
  }
  std::printf("allocation sweep: %zu of the start failed, one in %zu\n", tried, stride);
  tried = 0;
  for (size_t n = 1;; n += stride, ++tried) {
    SCOPED_TRACE("allocation " + std::to_string(n) + " of the save");
    EnterSetupWith(before);
    Enter(u"post delay", u"7");
    if (!SaveStruckAt(fault, n)) break;
    if (machine().reset_type()) {
      EXPECT_THAT(Differences(Stored(), after), testing::IsEmpty()) << "the save said that it succeeded";
    } else {
      EXPECT_THAT(Texts(), Contains(HasSubstr("could not be saved")));
    }
    ASSERT_EQ(RestartBoard(), EFI_SUCCESS);
    ExpectWellFormed(before, after);
    ExpectSetupAndBoot();
  }
  std::printf("allocation sweep: %zu of the save failed, one in %zu\n", tried, stride);
}

}  // namespace
}  // namespace vantrel::app
