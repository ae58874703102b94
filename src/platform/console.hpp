#pragma once

#include <string_view>

/// Standard output, shared by log lines and the output of commands so that they keep their order.
namespace velmora::console {

/// Makes a closed or broken standard stream harmless. To be called before anything else is opened.
void guardStandardStreams();

/// The text may wait in the buffer. A failure is ignored.
void write(std::string_view text);

/// A failure is ignored.
void flush();

/// Writes the text and a line feed at once. Throws IOError, since a command whose answer is lost has failed.
void printLine(std::string_view text);

}  // namespace velmora::console
