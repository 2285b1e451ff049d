/*
 * Reads the two constant settings and turns them into the variable's value and lock.
 */
#include "game/foundation/StringVariable.h"

#include "engine/core/AssetReader.h"

namespace torvex {

void StringVariable::Read(engine::AssetReader& reader) {
    reader.Field("_useConstantValue", _useConstantValue);
    reader.Field("_constantValue", _constantValue);
}

void StringVariable::Validate() {
    // Unlocked first, because a lock left by an earlier constant would block the new value.
    SetLocked(false);
    if (_useConstantValue) {
        SetValue(_constantValue);
        SetLocked(true);
    } else {
        SetValue(std::nullopt);
    }
}

void StringVariable::OnDisable() {
    Variable::OnDisable();
    _constantValue.reset();
    _useConstantValue = false;
}

}  // namespace torvex
