/*
 * Fills three level fields from an asset reader, each under a key equal to its member name.
 */
#include "game/foundation/LevelDescriptor.h"

#include "engine/core/AssetReader.h"

namespace torvex {

void LevelDescriptor::Read(engine::AssetReader& reader) {
    reader.Field("SceneNr", SceneNr);
    reader.Field("EnabledInDebugMode", EnabledInDebugMode);
    reader.Field("poznamka", poznamka);
}

}  // namespace torvex
