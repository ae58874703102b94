#pragma once

#include <exception>
#include <string_view>

#include "platform/http/message.hpp"
#include "platform/json/writer.hpp"

namespace velmora {

using http::Reply;
using http::Status;

/// Status 200 with the value as its body.
Reply jsonReply(json::Text value);

/// The body is {"statusCode":404,"status":"404 Not Found","details":"..."}.
Reply respondWithStatus(Status status, std::string_view details = "", http::Fields extraHeaders = {});

/// Logs the failure, on a line of its own under `heading`, and gives a 500 that tells the client nothing of it.
Reply internalError(std::string_view heading, const std::exception& failure);

}  // namespace velmora
