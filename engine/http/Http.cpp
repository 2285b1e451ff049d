/*
 * Forwards each download to the current engine's HttpService, which does the work.
 */
#include "engine/http/Http.h"

#include "engine/http/HttpService.h"

namespace engine::http {

Request Http::Get(std::string url, RequestOptions options) { return HttpService::Current().Get(std::move(url), options); }

}  // namespace engine::http
