// What the download host publishes, for a simulated network.
#pragma once

#include <string>

#include "tests/simulator/network/lan.h"

namespace vantrel::sim {

inline constexpr char kIndexPath[] = "/pub/Vantrel/mb/idx/AM4/private/CORVAN-K770-Q.idx";

// An archive of one deflated file.
std::string Zip(std::string_view name, Bytes content);

// Appends /pub/bios/K770-<version>.zip, which holds K770-<version>.CAP, to the index. Returns the archive.
std::string& PublishImage(Lan& lan, unsigned version, Bytes image);

}  // namespace vantrel::sim
