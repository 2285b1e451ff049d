/*
 * Sends each message to the current client's sink, or to standard error when that client has none.
 */
#include "engine/core/Log.h"

#include <cstdio>

#include "engine/core/PerClient.h"

namespace engine {
namespace {
PerClient<Log::Sink> sSink;

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    if (const Sink& sink = *sSink) {
        sink(level, message);
        return;
    }
    // The explicit length is needed because a string_view need not end in a null character.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

void Log::SetSink(Sink sink) { *sSink = std::move(sink); }

}  // namespace engine
