/*
 * Lists, adds, shows and deletes the measurements of one measure. Each route first resolves the
 * slug in the path to a measure of the signed-in user, and only then deals with the measurement
 * itself. That order ties access to a measurement to ownership of its measure, so new routes
 * should go through requestedMeasureId or requestedMeasurement as well.
 */
#include "velmora_api/api/request_body.hpp"
#include "velmora_api/api/routes.hpp"
#include "velmora_api/db.hpp"
#include "velmora_api/service.hpp"

namespace velmora {
namespace {

UUID requestedMeasureId(const ApiContext& ctx, const Request& request, const Session& session) {
  return getMeasureForSlug(ctx, session.user.id, request.param("slug")).id;
}

// The id is parsed only after the measure is found, so a failed slug lookup is reported ahead of a
// malformed id. The lookup gets both ids, so a measurement is sought within its measure and not by
// its own id alone.
Measurement requestedMeasurement(const ApiContext& ctx, const Request& request, const Session& session) {
  const UUID measureId = requestedMeasureId(ctx, request, session);
  return getMeasurementForMeasure(ctx, measureId, parseUUID(request.param("id")));
}

// The value must be a JSON integer: 7 is accepted, "7" is refused. Only an absent timestamp means
// now; one of the wrong kind goes to the parser as "". A given time is converted to UTC, so 12:00
// at +02:00 is kept as 10:00. extData may be of any JSON kind and defaults to an empty object.
Measurement readMeasurement(const json::Value& body, const UUID& measureId) {
  const json::Value* timestamp = json::findMember(body, "timestamp");
  const json::Value* extData = json::findMember(body, "extData");
  return {
      .measureId = measureId,
      .value = getIntegerOrFail(body, "value"),
      .timestamp = timestamp ? toUtc(parseIso8601(textOf(*timestamp))) : nowUtc(),
      .extData = extData ? json::Text(*extData) : json::Text::object(),
  };
}

}  // namespace

Reply listMeasurements(const ApiContext& ctx, const Request& request, const Session& session) try {
  const UUID measureId = requestedMeasureId(ctx, request, session);
  return jsonReply(toJson(findMeasurementsByMeasureId(ctx.db, toString(measureId))));
} catch (const NotFoundError& e) {
  return respondWithStatus(Status::notFound, e.what());
} catch (const std::exception& e) {
  return internalError("unable to list measurements:", e);
}

Reply addMeasurement(const ApiContext& ctx, const Request& request, const Session& session) try {
  // The measure is looked up before the body is parsed, so an unknown slug gives a 404 even when
  // the JSON is malformed.
  const UUID measureId = requestedMeasureId(ctx, request, session);
  return jsonReply(toJson(createMeasurement(ctx.db, readMeasurement(json::parse(request.body), measureId))));
} catch (const JsonParsingError& e) {
  return respondWithStatus(Status::badRequest, e.what());
} catch (const BadRequestError& e) {
  return respondWithStatus(Status::badRequest, e.what());
} catch (const NotFoundError& e) {
  return respondWithStatus(Status::notFound, e.what());
} catch (const std::exception& e) {
  return internalError("unable to add measurement:", e);
}

Reply showMeasurement(const ApiContext& ctx, const Request& request, const Session& session) try {
  return jsonReply(toJson(requestedMeasurement(ctx, request, session)));
} catch (const ValueError& e) {
  return respondWithStatus(Status::badRequest, e.what());
} catch (const NotFoundError& e) {
  return respondWithStatus(Status::notFound, e.what());
} catch (const std::exception& e) {
  return internalError("unable to retrieve measurement:", e);
}

Reply removeMeasurement(const ApiContext& ctx, const Request& request, const Session& session) try {
  const Measurement measurement = requestedMeasurement(ctx, request, session);
  if (!deleteMeasurement(ctx.db, measurement)) raiseEx("");  // A failed delete does not say why.
  return respondWithStatus(Status::ok);
} catch (const ValueError& e) {
  return respondWithStatus(Status::badRequest, e.what());
} catch (const NotFoundError& e) {
  return respondWithStatus(Status::notFound, e.what());
} catch (const std::exception& e) {
  return internalError("unable to delete measurement:", e);
}

}  // namespace velmora
