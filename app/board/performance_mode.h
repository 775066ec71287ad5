#pragma once

#include <cstdint>

namespace vantrel::engine {
struct Engine;
}

namespace vantrel::app {

enum class PerformanceMode : uint8_t { kPowerSaving, kNormal, kOptimal, kCustomized };

// The mode after or before this one, among those that can be chosen on this board.
PerformanceMode NextPerformanceMode(PerformanceMode mode);
PerformanceMode PreviousPerformanceMode(PerformanceMode mode);

// Keeps the mode and the two overclocking settings that it stands for in step.
class PerformanceSettings {
 public:
  explicit PerformanceSettings(engine::Engine& engine) : engine_(engine) { RememberOcSettings(); }

  PerformanceMode GetPerformanceMode() const;
  void SetPerformanceMode(PerformanceMode mode);

  // When the settings were changed by hand, the mode becomes "customized".
  void SyncPerformanceModeFromOcSettings();
  void RememberOcSettings() { remembered_ = ReadOcSettings(); }

 private:
  struct OcSettings {
    bool operator==(const OcSettings&) const = default;

    uint8_t boost;
    uint8_t power_saving;
  };

  OcSettings ReadOcSettings() const;
  void ApplyPerformanceModeToOcSettings(PerformanceMode mode);

  engine::Engine& engine_;
  OcSettings remembered_{};
};

}  // namespace vantrel::app
