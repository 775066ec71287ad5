#pragma once

#include <cstdint>

// An enumeration rather than an integer, so that a status cannot be mistaken for a count or for a Result's value.
// Firmware may return values that have no name here.
// A status that a call returns, ours or the firmware's through a protocol slot, is used or visibly dropped with
// IgnoreStatus (platform/result.h): the compiler warns of any other, and both builds make that an error. The attribute
// stands on a declaration of its own, which the formatter reads correctly.
enum [[nodiscard]] EFI_STATUS : uint64_t;
enum EFI_STATUS : uint64_t {
  EFI_SUCCESS = 0,

  EFI_WARN_UNKNOWN_GLYPH = 1,
  EFI_WARN_DELETE_FAILURE = 2,
  EFI_WARN_WRITE_FAILURE = 3,
  EFI_WARN_BUFFER_TOO_SMALL = 4,

  kEfiErrorBit = uint64_t{1} << 63,
  EFI_LOAD_ERROR = kEfiErrorBit | 1,
  EFI_INVALID_PARAMETER = kEfiErrorBit | 2,
  EFI_UNSUPPORTED = kEfiErrorBit | 3,
  EFI_BAD_BUFFER_SIZE = kEfiErrorBit | 4,
  EFI_BUFFER_TOO_SMALL = kEfiErrorBit | 5,
  EFI_NOT_READY = kEfiErrorBit | 6,
  EFI_DEVICE_ERROR = kEfiErrorBit | 7,
  EFI_WRITE_PROTECTED = kEfiErrorBit | 8,
  EFI_OUT_OF_RESOURCES = kEfiErrorBit | 9,
  EFI_VOLUME_CORRUPTED = kEfiErrorBit | 10,
  EFI_VOLUME_FULL = kEfiErrorBit | 11,
  EFI_NO_MEDIA = kEfiErrorBit | 12,
  EFI_MEDIA_CHANGED = kEfiErrorBit | 13,
  EFI_NOT_FOUND = kEfiErrorBit | 14,
  EFI_ACCESS_DENIED = kEfiErrorBit | 15,
  EFI_NO_RESPONSE = kEfiErrorBit | 16,
  EFI_NO_MAPPING = kEfiErrorBit | 17,
  EFI_TIMEOUT = kEfiErrorBit | 18,
  EFI_NOT_STARTED = kEfiErrorBit | 19,
  EFI_ALREADY_STARTED = kEfiErrorBit | 20,
  EFI_ABORTED = kEfiErrorBit | 21,
  EFI_ICMP_ERROR = kEfiErrorBit | 22,
  EFI_TFTP_ERROR = kEfiErrorBit | 23,
  EFI_PROTOCOL_ERROR = kEfiErrorBit | 24,
  EFI_INCOMPATIBLE_VERSION = kEfiErrorBit | 25,
  EFI_SECURITY_VIOLATION = kEfiErrorBit | 26,
  EFI_CRC_ERROR = kEfiErrorBit | 27,
  EFI_END_OF_MEDIA = kEfiErrorBit | 28,
  EFI_END_OF_FILE = kEfiErrorBit | 31,
  EFI_INVALID_LANGUAGE = kEfiErrorBit | 32,
  EFI_COMPROMISED_DATA = kEfiErrorBit | 33,
  EFI_HTTP_ERROR = kEfiErrorBit | 35,
  EFI_NETWORK_UNREACHABLE = kEfiErrorBit | 100,
  EFI_HOST_UNREACHABLE = kEfiErrorBit | 101,
  EFI_PROTOCOL_UNREACHABLE = kEfiErrorBit | 102,
  EFI_PORT_UNREACHABLE = kEfiErrorBit | 103,
  EFI_CONNECTION_FIN = kEfiErrorBit | 104,
  EFI_CONNECTION_RESET = kEfiErrorBit | 105,
  EFI_CONNECTION_REFUSED = kEfiErrorBit | 106,
};

constexpr bool EFI_ERROR(EFI_STATUS status) { return (status & kEfiErrorBit) != 0; }
