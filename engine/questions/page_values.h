// What a driver's action request asks for: the values of one page, and of the pages that it leads to, are saved or
// put back, and all other edits stay as they are. A failure does not stop the rest; the first one is returned.
#pragma once

#include "engine/data/control.h"

namespace vantrel::engine {

struct Engine;

EFI_STATUS SubmitPageValues(Engine& engine, PageIndex page);
EFI_STATUS DiscardPageValues(Engine& engine, PageIndex page);

}  // namespace vantrel::engine
