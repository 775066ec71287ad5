// How other drivers reach the values and a few dialogs of setup, from its start on.
#pragma once

#include "platform/uefi/hii.h"

// Signalled, as a protocol that comes and goes, when the services have been installed.
inline constexpr EFI_GUID SETUP_SERVICES_READY_GUID = MakeGuid("56A12F31-1AE8-47E8-AB28-4AAF6BDAA834");

// The bytes may be changed in place; the buffer stays setup's.
struct VARIABLE_CACHE {
  uint8_t* Buffer;
  uint64_t Size;
};
static_assert(sizeof(VARIABLE_CACHE) == 16);

// Both hold until setup rebuilds its forms or its working copy.
struct SETUP_TABLES {
  // One for each variable.
  VARIABLE_CACHE* WorkingCache;
  // A 32-bit count, then as many 32-bit offsets, from the list, of SETUP_VARIABLE records.
  const void* VariableList;
};
static_assert(sizeof(SETUP_TABLES) == 16);

struct STRING_MESSAGE {
  EFI_STRING_ID Title;
  EFI_HII_HANDLE Handle;
  EFI_STRING_ID Message;
};
static_assert(sizeof(STRING_MESSAGE) == 24 && offsetof(STRING_MESSAGE, Message) == 16);

struct SETUP_SERVICES_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("451175CF-377B-4BBC-B0C3-F592C4920871");
  // What ShowStringMessageBox returns when it could not show the box.
  static constexpr uint8_t kNoButton = 255;

  EFI_STATUS(EFIAPI* GetSetupTables)(SETUP_TABLES* tables);
  EFI_STATUS(EFIAPI* SetSetupVariable)(uint32_t index, const void* value, size_t size);
  // A pool copy of what the store holds, or null.
  void*(EFIAPI* GetSetupVariable)(uint32_t index, size_t* size);
  uint8_t(EFIAPI* ShowStringMessageBox)(const STRING_MESSAGE* message, uint8_t type);
  // The working copy's own bytes.
  EFI_STATUS(EFIAPI* FindCachedVariable)(const char16_t* name, const EFI_GUID* guid, void** value, size_t* size);
  uint8_t(EFIAPI* GetTextEntryState)();
  // Returns 0.
  size_t(EFIAPI* Reserved)();
  // Edits `text` in place. `size` is the buffer's length in characters, not bytes, and counts the terminator: at most
  // size - 1 characters are typed. EFI_INVALID_PARAMETER for no buffer or a size of 0.
  EFI_STATUS(EFIAPI* ShowTextInputDialog)
  (EFI_HII_HANDLE handle, EFI_STRING_ID title, EFI_STRING_ID message, char16_t* text, size_t size);
  EFI_STATUS(EFIAPI* LaunchUserProfileTool)(void* callback);
  void(EFIAPI* LoadDefaultsQuietly)();
};
static_assert(sizeof(SETUP_SERVICES_PROTOCOL) == 10 * 8);
