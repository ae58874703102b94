#pragma once

#include <string>
#include <string_view>

namespace velmora::base64 {

/// Reads the standard alphabet in groups of four, with optional white space between the groups. Any other character
/// counts as 63. Throws ValueError for an incomplete group.
std::string decode(std::string_view text);

/// The URL-safe alphabet, without padding.
std::string encodeUrl(std::string_view bytes);

/// The reverse of `encodeUrl`. A character outside the alphabet counts as 63.
std::string decodeUrl(std::string_view text);

}  // namespace velmora::base64
