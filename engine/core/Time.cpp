/*
 * Answers time queries from the current engine's Clock, where SetTimeScale is the one function
 * here that writes.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {
Clock& C() { return Engine::Current().clock(); }
}  // namespace

// Inside a fixed step this is the fixed interval, so shared code sees the right step.
float Time::deltaTime() { return C().inFixedStep ? C().fixedDeltaTime : C().deltaTime; }
float Time::unscaledDeltaTime() { return C().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return C().fixedDeltaTime; }
float Time::fixedTime() { return static_cast<float>(C().fixedTime); }
float Time::timeScale() { return C().timeScale; }
// Negative values and NaN both fail the comparison and become 0.
void Time::SetTimeScale(float scale) { C().timeScale = scale >= 0.f ? scale : 0.f; }
int Time::frameCount() { return C().frameCount; }
bool Time::inFixedTimeStep() { return C().inFixedStep; }
double Time::timeAsDouble() { return C().time; }
double Time::unscaledTimeAsDouble() { return C().unscaledTime; }

}  // namespace engine
