#pragma once

#include <string_view>
#include <type_traits>

#include "platform/bytes.h"
#include "platform/uefi/system_table.h"
#include "tests/simulator/heap.h"

// What the simulated devices use to put their methods into the slots of a service table or protocol.
namespace vantrel::sim {

// Fails the running test: firmware code did what real firmware would not survive, or forbids.
void Complain(std::string_view what);
// Complains when the task priority is above `highest`.
void CheckPriority(const char* service, EFI_TPL highest);

// A protocol interface whose slots find their object through `self`.
template <typename Protocol, typename Owner>
struct Interface : Protocol {
  explicit Interface(Owner* interface_owner) : Protocol{}, owner(interface_owner) {}
  Owner* owner;
};

// The object behind the slots of a service table, which have no `self`.
template <typename Owner>
inline Owner* table_owner = nullptr;

template <auto kMethod, typename Owner, typename Return, typename... Arguments>
struct Thunk {
  static inline const char* name = nullptr;
  static inline EFI_TPL highest = 0;

  static Return EFIAPI ForTable(Arguments... arguments) {
    const HostScope host;
    CheckPriority(name, highest);
    return (table_owner<Owner>->*kMethod)(arguments...);
  }

  template <typename Protocol>
  static Return EFIAPI ForProtocol(Protocol* self, Arguments... arguments) {
    const HostScope host;
    CheckPriority(name, highest);
    auto* interface = static_cast<const Interface<std::remove_const_t<Protocol>, Owner>*>(self);
    return (interface->owner->*kMethod)(arguments...);
  }
};

// Lets `owner->*kMethod` serve a slot of a service table, for callers at a priority up to `highest`.
template <auto kMethod, typename Owner, typename Return, typename... Arguments>
void ServeTable(Owner* owner, Return(EFIAPI*& slot)(Arguments...), const char* name, EFI_TPL highest) {
  using Slot = Thunk<kMethod, Owner, Return, Arguments...>;
  Slot::name = name;
  Slot::highest = highest;
  table_owner<Owner> = owner;
  slot = Slot::ForTable;
}

// The same for a slot of an `Interface`. The method takes the arguments after `self`.
template <auto kMethod, typename Owner, typename Return, typename Protocol, typename... Arguments>
void Serve(Owner*, Return(EFIAPI*& slot)(Protocol*, Arguments...), const char* name, EFI_TPL highest) {
  using Slot = Thunk<kMethod, Owner, Return, Arguments...>;
  Slot::name = name;
  Slot::highest = highest;
  slot = Slot::template ForProtocol<Protocol>;
}

// Fills a caller's buffer, or tells the size that it needs.
EFI_STATUS CopyOut(Bytes data, size_t* size, void* buffer);

// A copy in pool, which the caller of a service frees. Null when the allocation fails.
void* PoolCopy(Bytes data);

// Handles, events and registrations are numbers that are never used twice, so that a stale one is recognised.
void* NewToken();

}  // namespace vantrel::sim
