// The setup data as the forms compiler writes it. Offsets count from the start of the header unless said otherwise.
// The page, variable, form-set and condition-variable lists are each a 32-bit count followed by 32-bit offsets.
#pragma once

#include "platform/uefi/base.h"

// The subtype of the freeform section that holds the setup data.
inline constexpr EFI_GUID SETUP_DATA_FILE_GUID = MakeGuid("FE612B72-203C-47B1-8560-A66D946EB371");

struct SETUP_DATA_HEADER {
  uint8_t Reserved0[20];
  EFI_GUID FormSetGuid;
  uint32_t Reserved1;
  uint32_t Banner;
  uint32_t PageList;
  uint32_t ControlList;
  uint32_t VariableList;
  uint32_t FormSetLengths;
  // Also the end of the form-set length table. Its offsets count from the list.
  uint32_t ConditionVariableList;
  // Its offsets count from the list.
  uint32_t FormSetList;
};
static_assert(sizeof(SETUP_DATA_HEADER) == 68 && offsetof(SETUP_DATA_HEADER, Banner) == 40);

// Followed by ControlCount 32-bit offsets, which count from the start of the control list.
struct SETUP_PAGE {
  uint64_t Handle;
  uint16_t FormSetIndex;
  uint16_t FormId;
  uint16_t Reserved0;
  uint16_t Title;
  uint16_t PageIndex;
  uint16_t ParentPageIndex;
  uint32_t Flags;
  uint32_t Reserved1;
  uint32_t ControlCount;
};
static_assert(sizeof(SETUP_PAGE) == 32 && offsetof(SETUP_PAGE, Flags) == 20);

// Followed by the manufacturing default, the standard default and the extra {16-bit store, value} entries, each value
// DefaultWidth bytes wide.
struct SETUP_CONTROL {
  uint64_t Handle;
  uint32_t VariableIndex;
  uint16_t QuestionId;
  uint16_t DevicePath;
  uint8_t ExtraDefaultCount;
  uint8_t Reserved0;
  uint16_t TargetQuestionId;
  uint16_t Type;
  uint16_t PageIndex;
  uint16_t DestinationPageIndex;
  uint16_t Reserved1;
  uint32_t Flags;
  uint16_t Help;
  uint16_t Reserved2;
  uint16_t Ordinal;
  uint16_t Reserved3;
  // Into the forms package; 0 for none.
  uint64_t Opcode;
  // From the opcode, or from the package when there is no opcode; 0 for none.
  int64_t Condition;
  uint16_t ValueWidth;
  uint16_t DefaultWidth;
  uint16_t Prompt;
  uint16_t Reserved4;
};
static_assert(sizeof(SETUP_CONTROL) == 64 && offsetof(SETUP_CONTROL, Flags) == 28);
static_assert(offsetof(SETUP_CONTROL, Opcode) == 40 && offsetof(SETUP_CONTROL, Prompt) == 60);

struct SETUP_VARIABLE {
  EFI_GUID Guid;
  char16_t Name[40];
  uint32_t Attributes;
  uint32_t VarStoreId;
  uint32_t Flags;
  uint32_t Reserved0;
  uint64_t Handle;
  uint16_t Size;
  uint8_t Reserved1[6];
};
static_assert(sizeof(SETUP_VARIABLE) == 128 && offsetof(SETUP_VARIABLE, Attributes) == 96);
static_assert(offsetof(SETUP_VARIABLE, Size) == 120);

struct FORMSET_INFO {
  EFI_GUID Guid;
  uint16_t Class;
  uint16_t SubClass;

  bool operator==(const FORMSET_INFO&) const = default;
};
static_assert(sizeof(FORMSET_INFO) == 20);

// A row of the condition-variable list, followed by the terminated paths to launch. A question's callback may get it.
struct SPECIAL_CONTROL {
  EFI_GUID VariableGuid;
  uint16_t Actions;
  uint16_t Kind;
  EFI_GUID File;
};
static_assert(sizeof(SPECIAL_CONTROL) == 36);

// One for each form-set row but the first, which is the root page's.
struct FORMSET_LENGTH {
  uint32_t FormsPackageLength;
  uint32_t Reserved;
};
static_assert(sizeof(FORMSET_LENGTH) == 8);
