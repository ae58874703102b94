#pragma once

#include <initializer_list>
#include <string_view>

namespace velmora {

/// A shared library, opened for the rest of the process. Nothing can run without its libraries, so a missing library
/// or function is reported on standard error and ends the process with status 1.
class SharedLibrary {
 public:
  /// An address that takes the type of the function pointer that it initialises.
  struct Function {
    void* address;

    template <class Signature>
    operator Signature*() const {
      return reinterpret_cast<Signature*>(address);
    }
  };

  /// Opens the first of the files named `name` and one of `suffixes`.
  SharedLibrary(std::string_view name, std::initializer_list<std::string_view> suffixes);

  Function bind(const char* name) const;

 private:
  void* handle_ = nullptr;
};

}  // namespace velmora
