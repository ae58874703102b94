/*
 * Lists, creates, shows and deletes the measures of the signed-in user. The owner's id comes from
 * the session and not from the body or path, and lookups by slug go through getMeasureForSlug with
 * that id. readMeasure turns a body into a record and throws BadRequestError if it cannot name the
 * measure. Malformed input becomes a 400, an unknown measure a 404, and other failures are logged
 * and answered with a bare 500.
 */
#include "platform/unicode.hpp"
#include "velmora_api/api/request_body.hpp"
#include "velmora_api/api/routes.hpp"
#include "velmora_api/db.hpp"
#include "velmora_api/service.hpp"

namespace velmora {
namespace {

// Absent and wrongly typed members differ: without the key the result is empty, but {"slug": 5}
// gives a present "".
std::optional<std::string> optionalText(const json::Value& body, std::string_view key) {
  const json::Value* member = json::findMember(body, key);
  return member ? std::optional(textOf(*member)) : std::nullopt;
}

// Anything but an array gives an empty list. Elements that are not strings keep their place as "",
// so ["a", 1] becomes ["a", ""].
std::vector<std::string> textsOf(const json::Value& member) {
  std::vector<std::string> texts;
  if (member.is<json::Array>())
    for (const json::Value& element : member.as<json::Array>()) texts.push_back(textOf(element));
  return texts;
}

Measure readMeasure(const json::Value& body, const UUID& userId) {
  const std::optional<std::string> slug = optionalText(body, "slug");
  const std::optional<std::string> name = optionalText(body, "name");
  // With one of the two present, the other is derived from it below, so the dereferences there
  // rely on this test. The slug passes through nameToSlug even when the client sent it, while a
  // name made from a slug starts from the text as sent. Absent descriptions and units become "",
  // but absent sources stay empty optionals.
  if (!slug && !name)
    throw BadRequestError("body must contain either the 'slug' field (short name), or the 'name' field, or both");
  return {
      .userId = userId,
      .slug = nameToSlug(slug ? *slug : *name),
      .name = name ? *name : unicode::capitalize(*slug),
      .description = textOf(getIfExists(body, "description")),
      .domainSource = optionalText(body, "domainSource"),
      .domainUnits = textOf(getIfExists(body, "domainUnits")),
      .rangeSource = optionalText(body, "rangeSource"),
      .rangeUnits = textOf(getIfExists(body, "rangeUnits")),
      .analysis = textsOf(getIfExists(body, "analysis")),
  };
}

}  // namespace

Reply listMeasures(const ApiContext& ctx, const Request&, const Session& session) try {
  return jsonReply(toJson(findMeasuresByUserId(ctx.db, toString(session.user.id))));
} catch (const std::exception& e) {
  return internalError("unable to retrieve measures for user:", e);
}

Reply addMeasure(const ApiContext& ctx, const Request& request, const Session& session) try {
  return jsonReply(toJson(createMeasure(ctx.db, readMeasure(json::parse(request.body), session.user.id))));
} catch (const JsonParsingError& e) {
  return respondWithStatus(Status::badRequest, e.what());
} catch (const BadRequestError& e) {
  return respondWithStatus(Status::badRequest, e.what());
} catch (const std::exception& e) {
  return internalError("unable to create new measure:", e);
}

Reply showMeasure(const ApiContext& ctx, const Request& request, const Session& session) try {
  return jsonReply(toJson(getMeasureForSlug(ctx, session.user.id, request.param("slug"))));
} catch (const NotFoundError& e) {
  return respondWithStatus(Status::notFound, e.what());
} catch (const std::exception& e) {
  return internalError("unable to look up a measure by id:", e);
}

Reply removeMeasure(const ApiContext& ctx, const Request& request, const Session& session) try {
  const Measure measure = getMeasureForSlug(ctx, session.user.id, request.param("slug"));
  // The throw is caught by the last clause of this same function, which logs it and replies with a
  // 500.
  if (!deleteMeasure(ctx.db, measure)) raiseEx("");  // A failed delete does not say why.
  return respondWithStatus(Status::ok);
} catch (const NotFoundError& e) {
  return respondWithStatus(Status::notFound, e.what());
} catch (const std::exception& e) {
  return internalError("unable to delete a measure:", e);
}

}  // namespace velmora
