#pragma once

namespace engine {

// The engine's clock. It advances only in Engine::Step, by the frame time the caller passes, so tests
// decide how time flows. Game time is scaled by timeScale; unscaled and real time are not.
class Time {
public:
    static float time() { return static_cast<float>(timeAsDouble()); }
    static float deltaTime();
    static float unscaledTime() { return static_cast<float>(unscaledTimeAsDouble()); }
    static float unscaledDeltaTime();
    static float realtimeSinceStartup() { return unscaledTime(); }
    static float fixedDeltaTime();
    static float fixedTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static int frameCount();
    // True inside FixedUpdate and the physics step.
    static bool inFixedTimeStep();

    static double timeAsDouble();
    static double unscaledTimeAsDouble();
};

// The state behind Time, one per engine.
struct Clock {
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    float deltaTime = 0.f;
    float unscaledDeltaTime = 0.f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.f / 3.f;
    float timeScale = 1.f;
    double fixedAccumulator = 0.0;
    int frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace engine
