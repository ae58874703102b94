#pragma once

#include "velmora_api/configuration.hpp"

namespace velmora {

/// Serves the web API on the calling thread. Only the debug stop request makes it return. Throws when it cannot listen.
void start(ApiContext ctx);

}  // namespace velmora
