/*
 * Answers a request with a file from a directory. The request path first becomes a place inside
 * the directory, then an existing file or index, and last a reply; a step that fails ends in a
 * bare error status. Small files are read whole and tagged by their content, while large ones are
 * handed over open.
 */
#include "platform/http/static_files.hpp"

#include <algorithm>

#include "platform/crypto.hpp"
#include "platform/errors.hpp"
#include "platform/files.hpp"
#include "platform/log.hpp"
#include "platform/text.hpp"

namespace velmora::http {
namespace {

namespace fs = std::filesystem;

// In bytes. From this size on a file is not read into memory, so it gets no ETag, which is a hash
// of the whole content.
constexpr std::uintmax_t streamedSize = 10'000'000;

constexpr std::pair<std::string_view, const char*> mimeTypes[] = {
    {".css", "text/css"},
    {".csv", "text/csv"},
    {".gif", "image/gif"},
    {".htm", "text/html"},
    {".html", "text/html"},
    {".ico", "image/x-icon"},
    {".jpeg", "image/jpeg"},
    {".jpg", "image/jpeg"},
    {".js", "text/javascript"},
    {".json", "application/json"},
    {".mjs", "text/javascript"},
    {".mp3", "audio/mpeg"},
    {".mp4", "video/mp4"},
    {".pdf", "application/pdf"},
    {".png", "image/png"},
    {".svg", "image/svg+xml"},
    {".ttf", "font/ttf"},
    {".wasm", "application/wasm"},
    {".webmanifest", "application/manifest+json"},
    {".webp", "image/webp"},
    {".woff", "font/woff"},
    {".woff2", "font/woff2"},
    {".xml", "application/xml"},
    {".zip", "application/zip"},
};

const char* mimeTypeOf(const fs::path& file) {
  // The extension keeps its dot, as in the table, and is only the last one: archive.tar.gz gives
  // .gz, which is not listed and falls back to text/plain.
  const std::string extension = file.extension();
  for (const auto& [known, type] : mimeTypes)
    if (equalsIgnoringCase(extension, known)) return type;
  return "text/plain";
}

/// A path that cannot be examined names nothing.
fs::file_status statusOf(const fs::path& path) {
  std::error_code ignored;
  return fs::status(path, ignored);
}

std::optional<fs::path> findFile(const fs::path& path) {
  if (is_regular_file(statusOf(path))) return path;
  for (const char* index : {"index.html", "index.htm"})
    if (is_regular_file(statusOf(path / index))) return path / index;
  return std::nullopt;
}

Reply fileReply(const fs::path& file, const Request& request) {
  Reply reply{.headers = {{"Content-Type", mimeTypeOf(file)}}};
  if (const std::uintmax_t size = file_size(file); size >= streamedSize) {
    reply.file = std::make_unique<FileBody>(FileBody{openFile(file), size});
    return reply;
  }
  reply.body = readFile(file);
  const std::string etag = crypto::md5Hex(reply.body);
  // The file has been read and hashed by now, so a match saves the transfer, not the reading.
  if (request.header("If-None-Match") == etag) return {Status::notModified};
  reply.headers.push_back({"ETag", etag});
  return reply;
}

}  // namespace

std::optional<fs::path> resolveStaticPath(const fs::path& directory, std::string_view path) {
  const std::string decoded = decodeUrl(path);
  // System calls end a name at a zero byte, so the file opened would not be the one that the path
  // spells.
  if (decoded.find('\0') != decoded.npos) return std::nullopt;
  // Joining an absolute path would replace the directory, so the root is dropped first. The dots
  // are then resolved in the text alone: in /srv/www, /a/../b.css gives /srv/www/b.css.
  fs::path resolved = (directory / fs::path(decoded).relative_path()).lexically_normal();
  // Whole components are compared, or public-old would pass as a place in public.
  if (std::ranges::mismatch(directory, resolved).in1 != directory.end()) return std::nullopt;
  return resolved;
}

Reply serveStaticFile(const fs::path& directory, const Request& request) try {
  const std::optional<fs::path> path = resolveStaticPath(directory, request.path);
  if (!path) return {Status::badRequest};
  const std::optional<fs::path> file = findFile(*path);
  if (!file) return {Status::notFound};
  // The server's own rights do not count here: mode 0640 is refused even if this process could
  // read the file, and 0644 passes.
  if ((statusOf(*file).permissions() & fs::perms::others_read) == fs::perms::none) return {Status::forbidden};
  Reply reply = fileReply(*file, request);
  log::debug("  -> {}", file->native());
  return reply;
} catch (const IOError&) {
  return {Status::forbidden};
}

}  // namespace velmora::http
