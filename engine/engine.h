#pragma once

#include "engine/boot_lists.h"
#include "engine/callbacks/callback_state.h"
#include "engine/callbacks/driver_callbacks.h"
#include "engine/conditions/conditions.h"
#include "engine/data/form_tables.h"
#include "engine/dialogs.h"
#include "engine/forms/forms.h"
#include "engine/forms/question_index.h"
#include "engine/hooks/hooks.h"
#include "engine/setup_ui.h"
#include "engine/state.h"
#include "engine/strings/hii_protocols.h"
#include "engine/strings/hii_strings.h"
#include "engine/strings/text_measurer.h"
#include "engine/values/value_caches.h"

namespace vantrel::engine {

// The form engine's parts, which the later layers use directly. They call each other in circles (a condition reads a
// cache, a cache asks a driver, the driver calls back), so those that need their siblings get the whole Engine.
struct Engine {
  explicit Engine(EFI_HANDLE image_handle) : image(image_handle) {}
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Registers the driver's strings, reads its setup data and builds the working copy.
  EFI_STATUS Start();

  // Releases what a visit to setup built and clears the console. Returns its argument, and may be called again.
  EFI_STATUS SetupEngineCleanup(EFI_STATUS status);

  const EFI_HANDLE image;
  State state;
  CallbackState callback_state;
  HookTable hooks;
  HiiProtocols hii;
  HiiStrings strings{hii};
  TextMeasurer measurer{hii, strings};
  FormTables tables;
  QuestionIndex question_index;
  ValueCaches values{*this};
  Conditions conditions{*this};
  DriverCallbacks callbacks{*this, strings};
  Forms forms{*this};
  // Null while there is no graphical setup.
  SetupUi* ui = nullptr;
  // Null until driver/ connects the dialogs, and then no dialog is shown.
  Dialogs* dialogs = nullptr;
  // Null while there is no boot manager.
  BootLists* boot_lists = nullptr;
};

}  // namespace vantrel::engine
