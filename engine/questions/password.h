// The form in which password questions are stored.
#pragma once

#include "engine/data/control.h"
#include "platform/secret_bytes.h"

namespace vantrel::engine {

struct Engine;

// Whether the question is one of the firmware's own passwords, which are stored encoded.
bool IsSecurityVariableControl(const Engine& engine, const Control& control);

// The text in a field of `size` bytes, passed through HOOK_ENCODE_PASSWORD. An empty text stays all zeros.
SecretBytes EncodePasswordCopy(const Engine& engine, TextView text, size_t size);

}  // namespace vantrel::engine
