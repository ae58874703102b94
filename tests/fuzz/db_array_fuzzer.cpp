/*
 * Checks that lists of texts survive being written as a database array and read back.
 */
#include "fuzzer.hpp"
#include "velmora_api/db_util.hpp"

void velmora::checkProperties(std::string_view input) {
  const std::vector<std::string_view> lines = split(input, '\n');
  const std::vector<std::string> texts(lines.begin(), lines.end());
  assert(parseDbArray(dbFormat(texts)) == texts);

  // Raw input may be refused with ValueError, but whatever elements it gives must survive too.
  if (const auto elements = accepted<ValueError>([&] { return parseDbArray(input); }))
    assert(parseDbArray(dbFormat(*elements)) == *elements);
}
