#pragma once

#include "boot/drives/hdd_security.h"
#include "boot/flow/boot_flows.h"
#include "boot/health/driver_health.h"
#include "boot/launch/launcher.h"
#include "boot/legacy/legacy_groups.h"
#include "boot/lists/engine_lists.h"
#include "boot/lists/page_options.h"
#include "boot/menu/boot_menu.h"
#include "boot/menu/hot_keys.h"
#include "boot/options/load_options.h"
#include "boot/platform_hooks/console_ready.h"
#include "boot/platform_hooks/csm_settings.h"
#include "boot/platform_hooks/legacy_tables.h"

namespace vantrel::engine {
struct Engine;
}
namespace vantrel::textui {
struct TextUi;
}

namespace vantrel::boot {

// The parts of the boot manager and of access security. Those that need their siblings get the whole BootManager.
struct BootManager {
  BootManager(engine::Engine& form_engine, textui::TextUi& text) : engine(form_engine), text_ui(text) {}
  BootManager(const BootManager&) = delete;
  BootManager& operator=(const BootManager&) = delete;

  engine::Engine& engine;
  textui::TextUi& text_ui;

  // ---- Options
  LoadOptions options{*this};
  LegacyGroups legacy{engine, options.boot_list()};
  EngineLists engine_lists{options, legacy};
  PageOptions page_options{*this};

  // ---- Security
  HddSecurity drives{text_ui};
  DriverHealth health{engine};

  // ---- Launching
  Launcher launcher{*this, text_ui};
  BootFlows flows{*this};
  BootMenu menu{*this};
  HotKeys hot_keys;
  ConsoleReady console_ready;
  LegacyTables legacy_tables;
  CsmSettings csm_settings;
};

}  // namespace vantrel::boot
