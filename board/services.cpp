/*
 * Populates the board with its services in an order that their constructors depend on. MainFormSet
 * comes before Sensors, which looks it up at once, and before PostReport and LostSettingsPrompt,
 * which are given a reference to it.
 */
#include "board/services.h"

#include "board/board.h"
#include "board/boot/lost_settings_prompt.h"
#include "board/card_health.h"
#include "board/console/key_code.h"
#include "board/console/monitor.h"
#include "board/console/text_font.h"
#include "board/drive_security.h"
#include "board/factory_variables.h"
#include "board/fan_controller.h"
#include "board/firmware_version.h"
#include "board/flash/flash_part.h"
#include "board/flash/flash_service.h"
#include "board/image_resources.h"
#include "board/inventory.h"
#include "board/ip4_config.h"
#include "board/main_form_set.h"
#include "board/memory_controller.h"
#include "board/pointer_input.h"
#include "board/post_report.h"
#include "board/pppoe_session_log.h"
#include "board/screen_keyboard.h"
#include "board/sensors.h"
#include "board/storage_card.h"
#include "board/voltage_rails.h"

namespace vantrel::board {

void AddServices(Board& board) {
  WriteFactoryVariables(board.volume());
  const MainFormSet& forms = board.Add<MainFormSet>();
  board.Add<FirmwareVersion>();
  board.Add<Inventory>();
  // Fans cannot be read until FanController is added further down, unless their readings are
  // forced; constructing Sensors reads none.
  board.Add<Sensors>();
  board.Add<Monitor>();
  PublishTextFont(board.volume());
  // The inner Add runs first, so the ConsoleControl exists by the time KeyCode is constructed with
  // it.
  board.Add<KeyCode>(board.Add<ConsoleControl>());
  board.Add<PostReport>(forms);
  board.Add<MemoryController>();
  board.Add<VoltageRails>();
  board.Add<LostSettingsPrompt>(forms);
  board.Add<StorageCard>();
  board.Add<CardHealth>();
  board.Add<FanController>();
  board.Add<DriveSecurity>();
  board.Add<Ip4Config>();
  board.Add<PppoeSessionLog>();
  board.Add<FlashPart>();
  board.Add<FlashService>();
  board.Add<ImageResources>();
  board.Add<PointerInput>();
  board.Add<ScreenKeyboard>();
}

}  // namespace vantrel::board
