#pragma once
#include <optional>
#include <string>

#include "game/foundation/Variable.h"

namespace engine {
class AssetReader;
}

namespace torvex {

// Text that may be absent; absent and empty are different values.
class StringVariable final : public Variable<std::optional<std::string>> {
public:
    bool _useConstantValue = false;
    std::optional<std::string> _constantValue;

    void Read(engine::AssetReader& reader) override;

    // The editor's step when the settings change (never run during play): with a constant the value
    // becomes that constant and is locked, otherwise it becomes absent and stays writable.
    void Validate();

    // After the base reset (which the lock blocks) the constant settings are cleared too.
    void OnDisable() override;
};

}  // namespace torvex
