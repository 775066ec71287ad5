#pragma once

#include "app/easy/boot_priority_card.h"
#include "app/easy/sensor_cards.h"
#include "app/easy/system_cards.h"
#include "app/easy/tuning_card.h"

namespace vantrel::app {

// The whole machine on one screen, with the few choices that most people come for.
class EasyPage final : public Page {
 public:
  explicit EasyPage(Session& session);

  // Makes it the main page, with the boot priority list back at its first entry.
  void Show();
  // Hands its choices to the settings and shows the advanced page.
  void LeaveEasyPage();
  // Hands a dragged boot order to the settings.
  void CommitBootPriority() { boot_priority_.CommitBootPriority(); }

  SetupMode mode() const override { return SetupMode::kEasy; }
  void Refresh() override;
  void OnTick() override { sensors_.RefreshEasyInfoStep(); }
  void OnBack() override;
  bool OnKey(const KEY_CODE_DATA& key) override { return boot_priority_.OnKey(key); }
  EFI_STATUS OnSave() override;
  void OnValuesReplaced() override;

 private:
  SystemCards system_;
  SensorCards sensors_{*this};
  TuningCard tuning_{*this};
  BootPriorityCard boot_priority_{*this, [this](bool expanded) { tuning_.SetVisible(!expanded); }};
};

// From either of the two pages to the other.
void ToggleQikMode(Session& session);

}  // namespace vantrel::app
