#include "board/qemu/config_files.h"

#include <atomic>

#include "platform/byte_reader.h"
#include "platform/hardware.h"

namespace vantrel::board {
namespace {

// The device is big-endian throughout.
constexpr uint16_t kSelectorPort = 0x510;
constexpr uint16_t kRequestAddressHighPort = 0x514;
constexpr uint16_t kRequestAddressLowPort = 0x518;
constexpr uint16_t kDirectoryItem = 0x19;
constexpr uint32_t kRead = 0x02;
constexpr size_t kNameSize = 56;
constexpr size_t kDirectoryEntrySize = 8 + kNameSize;

struct Request {
  uint32_t control;  // the device clears it when it is done, but for an error bit
  uint32_t length;
  uint64_t address;
};

// The next bytes of the selected item.
Result<Buffer> ReadNext(uint32_t size) {
  auto data = Buffer::Allocate(size);
  if (!data) return data;
  volatile Request request{__builtin_bswap32(kRead), __builtin_bswap32(size),
                           __builtin_bswap64(reinterpret_cast<uintptr_t>(data->data()))};
  const auto address = reinterpret_cast<uintptr_t>(&request);
  hardware::WritePort(kRequestAddressHighPort, __builtin_bswap32(static_cast<uint32_t>(address >> 32)));
  // QEMU has done the whole transfer when this write ends.
  hardware::WritePort(kRequestAddressLowPort, __builtin_bswap32(static_cast<uint32_t>(address)));
  std::atomic_signal_fence(std::memory_order_seq_cst);
  if (request.control != 0) return EFI_DEVICE_ERROR;
  return data;
}

}  // namespace

Result<Buffer> ReadConfigFile(std::string_view name) {
  hardware::WritePort(kSelectorPort, kDirectoryItem);
  const auto count = ReadNext(sizeof(uint32_t));
  if (!count) return count.status();
  const auto directory = ReadNext(ByteReader(*count).BigU32() * kDirectoryEntrySize);
  if (!directory) return directory.status();

  for (ByteReader in(*directory); !in.AtEnd();) {
    const uint32_t size = in.BigU32();
    const uint16_t item = in.BigU16();
    in.Skip(sizeof(uint16_t));
    if (in.FixedAscii(kNameSize) != name) continue;
    hardware::WritePort(kSelectorPort, item);
    return ReadNext(size);
  }
  return EFI_NOT_FOUND;
}

}  // namespace vantrel::board
