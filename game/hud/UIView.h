#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/PerClient.h"

namespace torvex {

// Base of the full-screen in-match views. At most one is shown: showing a view hides the current one
// first, and a view hides itself when it wakes unless it is the current one (scenes hold every view
// active, so each hides itself as its scene loads). A destroyed current view reads as none.
class UIView : public engine::Behaviour {
public:
    static inline engine::PerClient<engine::Handle<UIView>> sCurrent;

    void Show();
    // Clears the current slot only when this view is the current one.
    void Hide();
    // Its object is active in the hierarchy.
    bool IsShowing() const;

protected:
    // Subclasses call this first.
    void Awake() override;
};

}  // namespace torvex
