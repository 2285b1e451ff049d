#pragma once
#include <string>

#include "engine/http/Request.h"

namespace engine::http {

// Small text downloads for the current client (version files, notices). HTTPS unless the address says
// otherwise; a redirect may only lead to HTTPS.
class Http {
public:
    // Begins a GET and returns at once; the result arrives in a later frame's network-dispatch step.
    static Request Get(std::string url, RequestOptions options = {});
};

}  // namespace engine::http
