#pragma once

#include <string>
#include <vector>

#include "platform/uefi/text_output.h"
#include "tests/simulator/service.h"

namespace vantrel::sim {

class HandleDatabase;

// The console's output, as a grid of cells. It draws nothing on the display.
class TextScreen {
 public:
  // A mode of 0 columns is a gap in the numbering: firmware reports it as unsupported.
  struct Mode {
    size_t columns;
    size_t rows;
  };
  struct Cell {
    char16_t character;
    uint8_t attribute;
  };

  void PowerOn(EFI_SYSTEM_TABLE& table, HandleDatabase& handles);

  // Replaces the modes, which last through power cycles, and sets the first.
  void SetModes(std::vector<Mode> modes);

  Cell At(size_t column, size_t row) const { return cells_.at(row * size().columns + column); }
  // In UTF-8, without trailing spaces.
  std::string Row(size_t row) const;
  // All rows, each ended by a line feed, without the empty ones at the bottom.
  std::string Text() const;
  bool Shows(std::string_view text) const { return Text().find(text) != std::string::npos; }

  Mode size() const { return modes_[state_.Mode]; }
  const SIMPLE_TEXT_OUTPUT_MODE& state() const { return state_; }

 private:
  EFI_STATUS Reset(bool extended);
  EFI_STATUS OutputString(const char16_t* text);
  EFI_STATUS TestString(const char16_t* text);
  EFI_STATUS QueryMode(size_t mode, size_t* columns, size_t* rows);
  EFI_STATUS SetMode(size_t mode);
  EFI_STATUS SetAttribute(size_t attribute);
  EFI_STATUS ClearScreen();
  EFI_STATUS SetCursorPosition(size_t column, size_t row);
  EFI_STATUS EnableCursor(bool visible);

  bool Has(size_t mode) const { return mode < modes_.size() && modes_[mode].columns != 0; }
  Cell MakeCell(char16_t character) const { return {character, static_cast<uint8_t>(state_.Attribute)}; }
  void Put(char16_t character);
  void NextRow();

  Interface<EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL, TextScreen> output_{this};
  SIMPLE_TEXT_OUTPUT_MODE state_{};
  std::vector<Mode> modes_ = {{80, 25}, {0, 0}, {100, 31}, {128, 40}};
  std::vector<Cell> cells_;
};

}  // namespace vantrel::sim
