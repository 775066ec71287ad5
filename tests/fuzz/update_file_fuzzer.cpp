// A firmware update as it comes from outside: a file from a drive or a download, and a capsule that an operating system
// left in memory, found through the platform's hand-off blocks. Each is checked as an update checks it, against the
// board's resident flash protocol, and nothing is flashed. The capsule's bytes are also tried as a file.

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "platform/result.h"
#include "platform/uefi/hob.h"
#include "tests/support/simulated_board.h"
#include "update/flash/capsule.h"
#include "update/flash/firmware_update.h"

namespace vantrel {
namespace {

SimulatedBoard& Board() {
  static auto* board = [] {
    auto* started = new SimulatedBoard;  // kept to the end: its machine checks for leaks as it goes
    if (EFI_ERROR(started->StartBoard())) __builtin_trap();
    return started;
  }();
  return *board;
}

// The platform's list as it hands it over, with blocks of the types and lengths that the input's head names; each
// capsule block that is long enough points at the capsule, which is the rest of the input. The addresses are the
// platform's, never the input's.
ByteVector HandOffBlocks(ByteReader& in, Bytes& capsule) {
  ByteWriter hobs;
  hobs.Write(EFI_HOB_HANDOFF_INFO_TABLE{{EFI_HOB_TYPE_HANDOFF, sizeof(EFI_HOB_HANDOFF_INFO_TABLE)}});
  struct Block {
    uint16_t type;
    uint8_t length;
  };
  std::vector<Block> blocks(in.U8() % 8);
  for (Block& block : blocks) block = {in.U16(), in.U8()};
  capsule = in.Rest();
  for (const Block& block : blocks) {
    ByteVector bytes(std::max<size_t>(block.length, sizeof(EFI_HOB_GENERIC_HEADER)));
    if (block.type == EFI_HOB_TYPE_UEFI_CAPSULE && bytes.size() >= sizeof(EFI_HOB_UEFI_CAPSULE)) {
      CopyBytes(bytes, BytesOf(EFI_HOB_UEFI_CAPSULE{{}, reinterpret_cast<uintptr_t>(capsule.data()), capsule.size()}));
    }
    CopyBytes(bytes, BytesOf(EFI_HOB_GENERIC_HEADER{block.type, block.length}));
    hobs.Append(bytes);
  }
  return hobs.Write(EFI_HOB_GENERIC_HEADER{EFI_HOB_TYPE_END_OF_HOB_LIST, sizeof(EFI_HOB_GENERIC_HEADER)}).Take();
}

}  // namespace
}  // namespace vantrel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantrel;
  SimulatedBoard& board = Board();
  ByteReader in({data, size});
  Bytes input;
  ByteVector hobs = HandOffBlocks(in, input);
  IgnoreStatus(board.machine().tables().Install(&EFI_HOB_LIST_GUID, hobs.data()),
               "the fuzzer looks only for faults in the check");
  board.machine().Call([&] {
    const EFI_HANDLE agent = board.driver().engine.image;
    if (const auto capsule = update::FindFwUpdateCapsule()) {
      if (capsule->data() < input.data() || capsule->data() + capsule->size() > input.data() + input.size()) {
        __builtin_trap();
      }
      (void)update::CheckDownload(agent, *capsule);
    }
    (void)update::CheckDownload(agent, input);
  });
  IgnoreStatus(board.machine().tables().Install(&EFI_HOB_LIST_GUID, nullptr),
               "the fuzzer looks only for faults in the check");
  return 0;
}
