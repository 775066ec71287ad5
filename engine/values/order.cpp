#include "engine/values/order.h"

#include <algorithm>

namespace vantrel::engine {

Order ParseOrder(Bytes value) {
  Order order(value.size() / sizeof(uint16_t));
  CopyBytes(MutableBytesAt(order.data(), order.size() * sizeof(uint16_t)), value);
  return order;
}

const ListedOption* FindOption(std::span<const ListedOption> options, uint16_t number) {
  const auto found = std::ranges::find(options, number, &ListedOption::number);
  return found == options.end() ? nullptr : &*found;
}

void ApplyOrderChoice(std::span<uint16_t> order, size_t position, uint16_t value, uint16_t disabled) {
  const auto chosen = order.begin() + static_cast<ptrdiff_t>(position);
  if (*chosen == value) return;
  if (value == disabled) {
    *std::copy(chosen + 1, order.end(), chosen) = disabled;
    return;
  }

  const auto holder = std::ranges::find(order, value);
  if (*chosen != disabled) {
    if (holder != order.end()) *holder = *chosen;
    *chosen = value;
  } else if (holder == order.end()) {
    *std::ranges::find(order, disabled) = value;
  } else {
    *std::copy(holder + 1, std::find(holder, order.end(), disabled), holder) = value;
  }
}

Result<Buffer> BuildOrderValue(Bytes current, size_t offset, uint16_t value, std::span<const ListedOption> options,
                               uint16_t disabled) {
  Order order = ParseOrder(current);
  order.resize(options.size(), disabled);
  const size_t position = offset / sizeof(uint16_t);
  if (position >= order.size() || (value != disabled && !FindOption(options, value))) return EFI_INVALID_PARAMETER;

  // Only visible entries make room for a disabled one.
  std::vector<size_t> places;
  Order movable;
  size_t movable_position = 0;
  for (size_t place = 0; place < order.size(); ++place) {
    const ListedOption* option = FindOption(options, order[place]);
    if (place == position) {
      movable_position = movable.size();
    } else if (value == disabled && option && option->hidden()) {
      continue;
    }
    places.push_back(place);
    movable.push_back(order[place]);
  }
  ApplyOrderChoice(movable, movable_position, value, disabled);
  for (size_t i = 0; i < places.size(); ++i) order[places[i]] = movable[i];
  return Buffer::CopyOf(ElementBytes(order));
}

Order BuildStoredOrder(std::span<const uint16_t> working, std::span<const ListedOption> options, uint16_t disabled) {
  Order order;
  const auto place = [&order](uint16_t number) {
    const bool is_new = std::ranges::count(order, number) == 0;
    if (is_new) order.push_back(number);
    return is_new;
  };
  for (const uint16_t number : working) {
    if (FindOption(options, number)) {
      place(number);
    } else if (number == disabled) {
      for (const ListedOption& option : options) {
        if (option.disabled() && place(option.number)) break;
      }
    }
  }
  // A default order may name options that are gone, and lack those that came later.
  for (const ListedOption& option : options) place(option.number);
  return order;
}

Order ApplyDefaultOrder(std::span<const uint16_t> defaults, std::span<const uint16_t> working,
                        std::span<const ListedOption> options, uint16_t disabled) {
  Order order;
  const auto named = [&order](uint16_t number) { return std::ranges::count(order, number) != 0; };
  for (const uint16_t number : defaults) {
    if (FindOption(options, number) && !named(number)) order.push_back(number);
  }
  for (const ListedOption& option : options) {
    if (!named(option.number) && std::ranges::count(working, option.number) != 0) order.push_back(option.number);
  }
  order.resize(options.size(), disabled);
  return order;
}

}  // namespace vantrel::engine
