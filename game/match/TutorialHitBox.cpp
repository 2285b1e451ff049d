#include "game/match/TutorialHitBox.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"

namespace torvex {

void TutorialHitBox::TakeDamage(int damage, int, Team, const engine::Vector3&, const engine::Vector3&) {
    if (gameObject().destroyed()) return;   // a later pellet of the shot that already destroyed it
    // Saturating, so a huge hit on a low health cannot wrap round to a living target.
    const long long left = static_cast<long long>(health) - damage;
    health = static_cast<int>(std::clamp<long long>(left, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    if (health <= 0) engine::Object::Destroy(&gameObject());
}

}  // namespace torvex
