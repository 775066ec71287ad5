// Another driver's package list: its IFR, and the expressions in it.

#include "tests/engine/forms/host_setup_data.h"
#include "tests/fuzz/form_exercise.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantrel;
  // The database is given no size, so it is the one length that has to be right.
  const auto header = ByteReader({data, size}).Read<EFI_HII_PACKAGE_LIST_HEADER>();
  if (size < sizeof(header) || header.PackageLength > size) return 0;
  engine::ExerciseForms(*engine::ParseSetupData(fixtures::host_setup::kSetupData), {data, size});
  return 0;
}
