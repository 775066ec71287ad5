#pragma once

#include <string>
#include <vector>

#include "platform/uefi/status_code.h"
#include "tests/simulator/service.h"

namespace vantrel::sim {

class HandleDatabase;

// What was reported through the status-code protocol since power-on.
class StatusLog {
 public:
  struct Code {
    uint32_t type;
    uint32_t value;

    bool operator==(const Code&) const = default;
  };

  void PowerOn(HandleDatabase& handles);

  // The progress and error codes.
  const std::vector<Code>& codes() const { return codes_; }
  bool Reported(uint32_t value) const;
  // The debug lines, each ended by a line feed. With VANTREL_TRACE in the environment they also go to stderr.
  const std::string& text() const { return text_; }
  bool Mentions(std::string_view words) const { return text_.find(words) != std::string::npos; }
  void Clear();

 private:
  EFI_STATUS Report(uint32_t type, uint32_t value, uint32_t instance, const EFI_GUID* caller,
                    const EFI_STATUS_CODE_DATA* data);

  EFI_STATUS_CODE_PROTOCOL protocol_{};
  std::vector<Code> codes_;
  std::string text_;
};

}  // namespace vantrel::sim
