#pragma once

#include "boot/options/boot_entries.h"
#include "platform/byte_writer.h"
#include "tests/support/forms_test.h"
#include "tests/support/legacy_bios.h"

namespace vantrel::boot {

// The driver with just the options that the test stores.
class OptionsTest : public FormsTest {
 protected:
  using Order = engine::Order;
  static constexpr uint16_t kDisabled = 0xFFFF;

  static ByteVector LoadOption(TextView name, uint32_t attributes, Bytes paths) {
    return ByteWriter().U32(attributes).U16(paths.size()).TerminatedText(name).Append(paths).Take();
  }
  void Store(const char16_t* variable, TextView name, uint32_t attributes = 1, const DevicePath& path = {}) {
    nvram().Set({variable, EFI_GLOBAL_VARIABLE}, LoadOption(name, attributes, path.bytes()));
  }
  void StoreWords(const Variable& variable, const Order& words) { nvram().Set(variable, ElementBytes(words)); }
  Order Words(const Variable& variable) { return engine::ParseOrder(nvram().Get(variable).value_or(ByteVector())); }
  Order Working(engine::VariableIndex index) { return engine::ParseOrder(engine().values.working().Get(index)); }

  // Starts the machine, and takes away the options that the board has made.
  void StartBare() {
    LoadForms();
    for (const auto& entry : std::vector(nvram().entries())) {
      if (ParseNumberedName(entry.name, u"Boot")) nvram().Set({entry.name.c_str(), entry.guid}, {});
    }
    nvram().Set(engine::kBootOrder, {});
  }
  void Load() {
    ASSERT_EQ(machine().Call([&] { return boot().options.LoadBootAndDriverOptions(); }), EFI_SUCCESS);
  }

  std::vector<Text> StoredWrites() {
    std::vector<Text> names;
    for (const auto& write : nvram().log()) {
      if (write.attributes != kVolatile) names.push_back(write.name);
    }
    return names;
  }

  BootManager& boot() { return driver().boot; }
  sim::VariableStore& nvram() { return machine().variables(); }
};

}  // namespace vantrel::boot
