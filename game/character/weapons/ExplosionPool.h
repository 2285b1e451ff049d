#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/PerClient.h"
#include "engine/math/Vector3.h"

namespace torvex {

class Explosion;

// The match scene's explosion effects: made once when the scene wakes and used round robin, so at most
// kPoolSize show at once and the oldest is reused.
class ExplosionPool final : public engine::Behaviour {
public:
    static constexpr int kPoolSize = 16;

    std::string _explosionTemplate;   // template holding an Explosion

    static inline engine::PerClient<engine::Handle<ExplosionPool>> Instance;

    void PlayExplosion(const engine::Vector3& position);
    // The pool of the current scene: Instance, or found again when the scene that held it is gone.
    static ExplosionPool* Find();

    const std::vector<engine::Handle<Explosion>>& Effects() const { return mPool; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int mIndex = 0;
    std::vector<engine::Handle<Explosion>> mPool;
};

}  // namespace torvex
