// Another driver's user interface, which takes over the POST dialogs, the progress bar and the password prompts.
#pragma once

#include "platform/protocols/post_services.h"
#include "platform/uefi/system_table.h"

// What SetData hands over. Each is an address, so the delegate sees later changes.
enum class DelegateData : uint32_t {
  kHiiHandle = 0,
  // An array of PLATFORM_LANGUAGE, and its length.
  kLanguages = 3,
  kGraphicsOutput = 4,
  kPostStatus = 5,
  kQuietBootActive = 6,
  kDelegateFlag = 7,
  kDisabledBootNumber = 8,
  kDisabledDriverNumber = 9,
  kBootGraphicsTable = 12,
  kBootGraphicsKey = 13,
};

struct PLATFORM_LANGUAGE {
  const char* LangCode;
  const char16_t* UnicodeLangCode;
  const char16_t* LangName;
  EFI_STRING_ID LangNameStringId;
};
static_assert(sizeof(PLATFORM_LANGUAGE) == 32);

struct UI_DELEGATE_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("113FD31A-BE8B-418B-B034-7EAFE5C60C99");

  POST_SHOW_MESSAGE_BOX ShowMessageBox;
  POST_INIT_PROGRESS_BAR InitProgressBar;
  POST_ADVANCE_PROGRESS_BAR AdvanceProgressBar;
  void* Unused3;
  POST_SHOW_INFO_BOX ShowInfoBox;
  POST_SHOW_MENU ShowMenu;
  POST_SHOW_MESSAGE_BOX_EX ShowMessageBoxEx;
  POST_SHOW_PROGRESS_POPUP ShowProgressPopup;
  POST_SHOW_TEXT_BOX ShowTextBox;
  EFI_STATUS(EFIAPI* ReadPasswordText)(char16_t* text, size_t max_length, size_t column, size_t row, size_t timeout);
  EFI_STATUS(EFIAPI* DrawPasswordBox)(EFI_STRING_ID title, size_t width, size_t* column, size_t* row);
  EFI_STATUS(EFIAPI* ShowPasswordBoxMessage)(size_t width, EFI_STRING_ID message, size_t column, size_t row, bool wait);
  EFI_STATUS(EFIAPI* SetContext)(EFI_HANDLE image, EFI_SYSTEM_TABLE* system_table);
  void* Unused13;
  EFI_STATUS(EFIAPI* SetData)(DelegateData id, bool flag, void* pointer, void* pointer2);
  // Returns the access level granted; 0 for none.
  uint32_t(EFIAPI* PasswordPrompt)(uint32_t kind, uint64_t* tries, void* reserved);
};
static_assert(sizeof(UI_DELEGATE_PROTOCOL) == 16 * 8 && offsetof(UI_DELEGATE_PROTOCOL, SetContext) == 12 * 8);
