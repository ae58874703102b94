#include "platform/shared_library.hpp"

#include <cstdlib>
#include <iostream>

#include <dlfcn.h>
#include <fmt/ranges.h>

namespace velmora {
namespace {

[[noreturn]] void abandon(std::string_view message) {
  std::cerr << message << '\n';
  std::exit(EXIT_FAILURE);
}

}  // namespace

SharedLibrary::SharedLibrary(std::string_view name, std::initializer_list<std::string_view> suffixes) {
  for (const std::string_view suffix : suffixes) {
    handle_ = dlopen(fmt::format("{}{}", name, suffix).c_str(), RTLD_NOW);
    if (handle_) return;
  }
  abandon(fmt::format("could not load: {}({})\nrun with LD_DEBUG=libs to see which files were tried", name,
                      fmt::join(suffixes, "|")));
}

SharedLibrary::Function SharedLibrary::bind(const char* name) const {
  void* const address = dlsym(handle_, name);
  if (!address) abandon(fmt::format("could not import: {}", name));
  return {address};
}

}  // namespace velmora
