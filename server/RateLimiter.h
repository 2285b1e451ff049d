#pragma once
#include <algorithm>

namespace engine::net::server {

// A token bucket: `rate` messages per second on average, up to `burst` at once.
class RateLimiter {
public:
    RateLimiter(double rate, double burst) : rate_(rate), burst_(burst), tokens_(burst) {}

    bool Allow(double now) {
        if (now > last_) {
            tokens_ = std::min(burst_, tokens_ + (now - last_) * rate_);
            last_ = now;
        }
        if (tokens_ < 1.0) return false;
        tokens_ -= 1.0;
        return true;
    }

private:
    double rate_;
    double burst_;
    double tokens_;
    double last_ = 0.0;
};

}  // namespace engine::net::server
