#include "platform/http/pages.hpp"

#include <fmt/core.h>

namespace velmora::http {
namespace {

constexpr std::string_view layout = R"(<!DOCTYPE html>
<html lang="en">
<head><title>{}</title></head>
<body>
{}
<hr/>
<footer>{}</footer>
</body>
</html>
)";

Reply page(Status status, std::string_view content, std::string_view software) {
  return {
      status, {{"Content-Type", "text/html;charset=utf-8"}}, fmt::format(layout, toString(status), content, software)};
}

std::string toHtml(std::string_view text) {
  std::string html;
  for (const char c : text) {
    switch (c) {
      case '&': html += "&amp;"; break;
      case '<': html += "&lt;"; break;
      case '>': html += "&gt;"; break;
      case '"': html += "&quot;"; break;
      case '\'': html += "&#39;"; break;
      case '\n': html += "<br/>\n"; break;
      default: html += c;
    }
  }
  return html;
}

}  // namespace

Reply statusPage(Status status, std::string_view software) {
  return page(status, fmt::format("<h1>{}</h1>", toString(status)), software);
}

Reply routeExceptionPage(std::string_view message, std::string_view software) {
  const std::string content =
      fmt::format("<h1>An error has occured in one of your routes.</h1>\n<p>Detail: {}</p>", toHtml(message));
  return page(Status::badGateway, content, software);
}

}  // namespace velmora::http
