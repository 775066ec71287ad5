// Damaged setup data, matched with the forms that it was made for.

#include "tests/engine/forms/host_setup_data.h"
#include "tests/fuzz/form_exercise.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantrel;
  auto parsed = engine::ParseSetupData({data, size});
  if (parsed) engine::ExerciseForms(std::move(*parsed), fixtures::host_setup::kPackageList);
  return 0;
}
