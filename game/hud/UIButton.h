#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/PerClient.h"

namespace torvex {

// Announces the clicks of the toolkit button on its object by id; it takes over the button's listeners.
class UIButton final : public engine::Behaviour {
public:
    enum class UIButtonId : std::uint8_t {
        BlueTeam = 0,
        RedTeam = 1,
        FreeForAll = 2,
        TeamDeathMatch = 3,
        Spawn = 4,
        StartGame = 5,
        Back = 6,
        Next = 7,
    };

    UIButtonId _id = UIButtonId::BlueTeam;

    static inline engine::PerClient<engine::Event<UIButtonId>> Click;

protected:
    void Awake() override;

private:
    void OnClick();
};

}  // namespace torvex
