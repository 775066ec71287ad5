#pragma once

#include "platform/protocols/post_services.h"

namespace vantrel::app {

class Session;

// While it lives, the POST services show graphical dialogs: theirs would draw text over the pages.
class PostServiceOverrides {
 public:
  explicit PostServiceOverrides(Session& session);
  ~PostServiceOverrides();
  PostServiceOverrides(const PostServiceOverrides&) = delete;
  PostServiceOverrides& operator=(const PostServiceOverrides&) = delete;

 private:
  POST_SERVICES_PROTOCOL* const services_;
  POST_SERVICES_PROTOCOL original_{};
};

}  // namespace vantrel::app
