#pragma once

#include "platform/event.h"
#include "platform/protocols/post_services.h"
#include "platform/text.h"

namespace vantrel::board {

// The board's voice on the POST screen: its messages, and a step of the progress bar for each stage of a start.
class MainFormSet;

class PostReport {
 public:
  explicit PostReport(const MainFormSet& forms);

  void DriverStarted();
  void DevicesConnected();
  void BootPhaseReached();

 private:
  // The bar has to be set up between the driver's installing its services and its drawing the logo.
  void OnServicesInstalled();
  void Step(std::initializer_list<Text> messages);

  const MainFormSet& forms_;
  Event watch_;
};

}  // namespace vantrel::board
