// A style is a constant list of typed properties, in layout pixels:
//
//   constexpr auto kCard = MakeStyle(prop::kFill(true), prop::kWidth(240));
//   constexpr auto kWideCard = MakeStyle(kCard, prop::kWidth(480));  // The later one holds.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <variant>

#include "gui/style/look.h"
#include "gui/style/picture.h"

namespace vantrel {
struct FAN_CURVE_RECORD;
}

namespace vantrel::gui {

// The screen factor by which a length is multiplied.
enum class Scaling : uint8_t { kNone, kHorizontal, kVertical };

struct Property {
  uint16_t id = 0;
  // Enumerations are kept as numbers.
  std::variant<int, bool, Color, Picture, EFI_GUID, const FAN_CURVE_RECORD*> value;
};

// Names a property and its type; "gui/style/properties.h" has them all. Called with a value, it gives the property.
template <typename T>
struct PropertyKey {
  using Stored = std::conditional_t<std::is_enum_v<T>, int, T>;

  constexpr Property operator()(T value) const { return {id, static_cast<Stored>(value)}; }

  uint16_t id = 0;
  Scaling scaling = Scaling::kNone;
};

using Style = std::span<const Property>;

template <typename Part>
inline constexpr size_t kPropertyCount = 1;
template <size_t kCount>
inline constexpr size_t kPropertyCount<std::array<Property, kCount>> = kCount;

// Joins properties, and styles that were made here.
template <typename... Parts>
constexpr auto MakeStyle(const Parts&... parts) {
  std::array<Property, (kPropertyCount<Parts> + ... + 0)> style;
  size_t count = 0;
  const auto append = [&]<typename Part>(const Part& part) {
    if constexpr (std::is_same_v<Part, Property>) {
      style[count++] = part;
    } else {
      for (const Property& property : part) style[count++] = property;
    }
  };
  (append(parts), ...);
  return style;
}

// A style as a control reads it: every length comes out in the screen's pixels. It borrows the style.
class CScaledStyle {
 public:
  CScaledStyle(Style style, float horizontal, float vertical)
      : style_(style), horizontal_(horizontal), vertical_(vertical) {
    for (const Property& property : style_) named_ |= Bit(property.id);
  }

  template <typename T>
  std::optional<T> Get(PropertyKey<T> key) const {
    const Property* property = (named_ & Bit(key.id)) != 0 ? Find(key.id) : nullptr;
    if (!property) return std::nullopt;
    const auto& value = *std::get_if<typename PropertyKey<T>::Stored>(&property->value);
    if constexpr (std::is_same_v<T, int>) return Scale(value, key.scaling);
    return static_cast<T>(value);
  }

  // These leave a field as it is when the style does not name it.
  template <typename T>
  void Read(PropertyKey<T> key, T& field) const {
    if (const auto value = Get(key)) field = *value;
  }
  template <typename T>
  void Read(const PerLook<PropertyKey<T>>& keys, PerLook<T>& fields) const {
    for (const Look look : kAllLooks) Read(keys[look], fields[look]);
  }

  // Unscaled, in order.
  Style properties() const { return style_; }

 private:
  // The last of that id.
  const Property* Find(uint16_t id) const;
  int Scale(int length, Scaling scaling) const;
  // A control asks for every property that it knows, and a style names few of them: the ids' low bits tell most of
  // those it lacks without a search.
  static constexpr uint64_t Bit(uint16_t id) { return uint64_t{1} << (id % 64); }

  Style style_;
  uint64_t named_ = 0;
  float horizontal_;
  float vertical_;
};

}  // namespace vantrel::gui
