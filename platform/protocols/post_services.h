// What the setup driver offers the boot phase and other drivers: the handshake, POST messages and dialogs.
#pragma once

#include "platform/protocols/key_code.h"
#include "platform/uefi/graphics_output.h"
#include "platform/uefi/hii.h"

// Where an image goes on the screen. Offsets count inwards from the named edges; higher values mean kCustom.
enum class ImagePlacement : uint32_t {
  kLeftTop,
  kCenterTop,
  kRightTop,
  kCenterRight,
  kRightBottom,
  kCenterBottom,
  kLeftBottom,
  kCenterLeft,
  kCenter,
  kCustom,
};

// The low nibble of a box's type. The high nibble aligns the message: 0 centred, 1 left, 2 right.
enum MESSAGE_BOX_TYPE : uint8_t {
  kBoxNoButtons,
  kBoxOk,
  kBoxOkCancel,
  kBoxYesNo,
  kBoxCustomButtons,
  kBoxProgress,
};

// A bit of an extended box's style; the rest of the style chooses the colours.
inline constexpr uint32_t kBoxStyleClearScreen = 0x1000;

// The only attribute that PostPrintMessageEx takes.
inline constexpr size_t kPostMessageContinue = 1;

enum class ProgressAction : uint8_t { kOpen = 1, kUpdate = 2, kClose = 3 };

enum class ListItemKind : uint8_t {
  kNormal,
  kDisabled,
  // Not shown, and chosen by its hot key.
  kHidden,
  // Not shown; its hot key closes the menu.
  kExitKey,
};

struct LIST_ITEM;

// What a menu shows. An entry's callback may change the entries, or put others here.
struct POST_MENU {
  LIST_ITEM* Items;
  uint16_t ItemCount;
};
static_assert(sizeof(POST_MENU) == 16);

// `index` is the chosen entry's, in the menu's array.
using LIST_ITEM_CALLBACK = void(EFIAPI*)(uint64_t user_data, POST_MENU* menu, uint16_t* index, void* value);

struct LIST_ITEM {
  // 0 is a separator, 0xFFFF an empty row.
  EFI_STRING_ID StringId;
  // All zero for none.
  KEY_SPEC HotKey;
  LIST_ITEM_CALLBACK Callback;
  uint64_t UserData;
  ListItemKind Kind;
};
static_assert(sizeof(LIST_ITEM) == 40 && offsetof(LIST_ITEM, HotKey) == 4 && offsetof(LIST_ITEM, Callback) == 16);
static_assert(offsetof(LIST_ITEM, Kind) == 32);

// Any other value admits every character too.
enum class TextFilter : uint8_t { kAny, kDigits, kLetters, kLettersAndDigits, kValidate };

struct TEXT_BOX_FIELD {
  EFI_STRING_ID LabelId;
  uint8_t MaxLength;
  TextFilter Filter;
  uint8_t Masked;
  // The first text, and then the result: MaxLength characters and a terminator.
  char16_t* Text;
};
static_assert(sizeof(TEXT_BOX_FIELD) == 16 && offsetof(TEXT_BOX_FIELD, Text) == 8);

using TEXT_BOX_VALIDATE = bool(EFIAPI*)(size_t field, char16_t character, const char16_t* text);

// The slots that a user-interface delegate can take over.
using POST_SHOW_MESSAGE_BOX = EFI_STATUS(EFIAPI*)(const char16_t* title, const char16_t* message, uint8_t type,
                                                  uint8_t* selection);
using POST_INIT_PROGRESS_BAR = EFI_STATUS(EFIAPI*)(size_t x, size_t y, size_t width, size_t height, size_t steps);
using POST_ADVANCE_PROGRESS_BAR = EFI_STATUS(EFIAPI*)();
using POST_SHOW_INFO_BOX = EFI_STATUS(EFIAPI*)(const char16_t* title, const char16_t* message, size_t seconds,
                                               EFI_EVENT* event);
using POST_SHOW_MENU = EFI_STATUS(EFIAPI*)(EFI_HII_HANDLE handle, EFI_STRING_ID title, EFI_STRING_ID legend,
                                           LIST_ITEM* items, uint16_t item_count, uint16_t* selection);
using POST_SHOW_MESSAGE_BOX_EX = EFI_STATUS(EFIAPI*)(const char16_t* title, const char16_t* message,
                                                     const char16_t* legend, uint32_t style, uint8_t type,
                                                     const EFI_STRING_ID* button_ids, uint16_t button_count,
                                                     const KEY_SPEC* keys, uint16_t key_count, uint8_t* selection,
                                                     KEY_SPEC* key_pressed);
using POST_SHOW_PROGRESS_POPUP = EFI_STATUS(EFIAPI*)(ProgressAction action, const char16_t* title,
                                                     const char16_t* message, const char16_t* legend, size_t percent,
                                                     void** handle, KEY_SPEC* key_pressed);
using POST_SHOW_TEXT_BOX = EFI_STATUS(EFIAPI*)(EFI_HII_HANDLE handle, EFI_STRING_ID title, TEXT_BOX_FIELD* fields,
                                               size_t field_count, TEXT_BOX_VALIDATE validate);

// While setup runs, the dialogs are its graphical ones.
struct POST_SERVICES_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("8A91B1E1-56C7-4ADC-ABEB-1C2CA1729EFF");

  EFI_STATUS(EFIAPI* RunPostHandshake)();
  EFI_STATUS(EFIAPI* PostPrintMessage)(const char16_t* message);
  EFI_STATUS(EFIAPI* PostPrintMessageEx)(const char16_t* message, size_t attribute);
  EFI_STATUS(EFIAPI* PostDrawText)
  (const char16_t* text, size_t x, size_t y, ImagePlacement placement, EFI_GRAPHICS_OUTPUT_BLT_PIXEL foreground,
   EFI_GRAPHICS_OUTPUT_BLT_PIXEL background);
  POST_SHOW_MESSAGE_BOX PostShowMessageBox;
  EFI_STATUS(EFIAPI* PostSwitchToPostScreen)();
  EFI_STATUS(EFIAPI* PostSetCursor)(size_t column, size_t row);
  EFI_STATUS(EFIAPI* PostGetCursor)(size_t* column, size_t* row);
  POST_INIT_PROGRESS_BAR PostInitProgressBar;
  POST_ADVANCE_PROGRESS_BAR PostAdvanceProgressBar;
  uint32_t(EFIAPI* GetPostStatus)();
  POST_SHOW_INFO_BOX PostShowInfoBox;
  EFI_STATUS(EFIAPI* PostSetAttribute)(uint8_t attribute);
  POST_SHOW_MENU PostShowMenu;
  POST_SHOW_MESSAGE_BOX_EX PostShowMessageBoxEx;
  POST_SHOW_PROGRESS_POPUP PostShowProgressPopup;
  EFI_STATUS(EFIAPI* PostGetAttribute)(uint8_t* attribute);
  POST_SHOW_TEXT_BOX PostShowTextBox;
};
static_assert(sizeof(POST_SERVICES_PROTOCOL) == 18 * 8 && offsetof(POST_SERVICES_PROTOCOL, PostShowMenu) == 13 * 8);
