#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace torvex {

// Base of small widgets that hide their own object when the component is disabled (unless a subclass
// answers false to AutoGameObjectDeactivation).
class UIComponent : public engine::Behaviour {
public:
    engine::GameObject* GO() const { return mGO.get(); }
    virtual bool AutoGameObjectDeactivation() const { return true; }

    // Shows the object, and when it is then active in the hierarchy hides it again after `seconds`.
    void ShowForSeconds(float seconds);

protected:
    // Subclasses call these first.
    void Awake() override;
    void OnDisable() override;

private:
    engine::Routine WaitAndHide(float seconds);

    engine::Handle<engine::GameObject> mGO;
};

}  // namespace torvex
