#pragma once

namespace vantrel {

struct Driver;

// Fills the hook table. A board changes what happens at a hook point here, and nowhere else.
void ListHookEntries(Driver& driver);

}  // namespace vantrel
