/*
 * Reads the version file's address from its asset and fails the read when the address has another
 * path ending.
 */
#include "game/match/VersionFileLocation.h"

#include "engine/core/AssetReader.h"

namespace torvex {

void VersionFileLocation::Read(engine::AssetReader& reader) {
    if (!reader.Has("url")) reader.Fail("url", "is missing");
    reader.Field("url", url);
    if (!IsVersionFileUrl(url)) reader.Fail("url", "must be an address whose path ends in \"palvine/version.txt\"");
}

bool VersionFileLocation::IsVersionFileUrl(std::string_view url) {
    // Without "?" or "#" the search gives npos, and substr keeps everything.
    const std::string_view path = url.substr(0, url.find_first_of("?#"));
    return path.ends_with(kFilePath);
}

}  // namespace torvex
