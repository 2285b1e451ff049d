#pragma once
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace torvex {

// The game's logging and debug-drawing facade. Anything that can be written to a stream can be logged.
class MyDebug {
public:
    MyDebug() = delete;

    // Always false: the branches for an automated client are kept but never taken.
    static constexpr bool IsAI = false;

    template <class T>
    static void Log(const T& o) { engine::Log::Info(Describe(o)); }
    template <class T>
    static void LogWarning(const T& o) { engine::Log::Warning(Describe(o)); }
    // Errors are written at the warning level.
    template <class T>
    static void LogError(const T& o) { engine::Log::Warning(Describe(o)); }
    // Returns false so it can sit inside a condition without changing it.
    template <class T>
    static bool ForceLog(const T& obj) {
        engine::Log::Info(Describe(obj));
        return false;
    }

    // Pausing and debug lines exist only in an editor, which this engine does not have.
    static void Break() {}
    static void DrawRay(const engine::Vector3& /*origin*/, const engine::Vector3& /*direction*/,
                        const engine::Color& /*color*/, float /*durationSeconds*/ = 0.f) {}
    static void DrawLine(const engine::Vector3& /*start*/, const engine::Vector3& /*end*/,
                         const engine::Color& /*color*/, float /*durationSeconds*/ = 0.f) {}

    static bool IsHeadless() { return engine::Application::isHeadless(); }

private:
    template <class T>
    static std::string Describe(const T& o) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(o));
        } else {
            std::ostringstream text;
            text << o;
            return text.str();
        }
    }
};

}  // namespace torvex
