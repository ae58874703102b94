#pragma once

#include <stdexcept>

namespace velmora {

/// The root of every failure that this program raises.
struct Error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// A malformed or missing value.
struct ValueError : Error {
  using Error::Error;
};

struct IOError : Error {
  using Error::Error;
};

/// A broken precondition.
struct AssertionError : Error {
  using Error::Error;
};

/// A well-formed number that its type cannot hold.
struct OverflowError : Error {
  OverflowError() : Error("over- or underflow") {}
};

}  // namespace velmora
