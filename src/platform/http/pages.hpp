#pragma once

#include <string_view>

#include "platform/http/message.hpp"

/// The HTML answers to requests that no route answered.
namespace velmora::http {

/// `software` is the name and version of the server, for the footer.
Reply statusPage(Status status, std::string_view software);

/// The 502 page for a failure that escaped a route.
Reply routeExceptionPage(std::string_view message, std::string_view software);

}  // namespace velmora::http
