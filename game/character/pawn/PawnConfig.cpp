/*
 * Loads the walking speed and reports an unusable value.
 */
#include "game/character/pawn/PawnConfig.h"

#include "engine/core/AssetReader.h"

namespace torvex {

void PawnConfig::Read(engine::AssetReader& reader) {
    reader.Field("speed", speed);
    // The negated comparison also catches NaN, which a plain test for below 0 would let through.
    if (!(speed >= 0.f)) reader.Fail("speed", "must be 0 or more");
}

}  // namespace torvex
