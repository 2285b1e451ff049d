/*
 * Fills a MapData from its map file through an AssetReader and stops at the first broken rule,
 * because Fail throws. Optional fields keep the defaults set in the header, while required ones go
 * through a helper that checks for presence first. Materials must be read before boxes and ramps,
 * since those look up their material name as they are read. Rules about the map as a whole, such
 * as both teams having a spawn point, are checked last, when the lists are complete.
 */
#include "game/scenes/MapData.h"

#include <cmath>

#include "engine/core/AssetReader.h"

namespace torvex {
namespace {

// A field the map cannot do without.
template <class T>
void Required(engine::AssetReader& r, std::string_view field, T& value) {
    // Has is asked first so that an absent field is an error here instead of quietly leaving the
    // default in place.
    if (!r.Has(field)) r.Fail(field, "is missing");
    r.Field(field, value);
}

void RequirePositiveSize(engine::AssetReader& r, const engine::Vector3& size) {
    // The comparisons are negated so that NaN, which is never above 0, fails too. Infinity passes
    // them and is caught by the sum: with three positive lengths nothing can cancel it out.
    if (!(size.x > 0.f && size.y > 0.f && size.z > 0.f) || !std::isfinite(size.x + size.y + size.z))
        r.Fail("size", "must be three lengths above 0");
}

void ReadMaterialName(engine::AssetReader& r, const MapData& map, std::string& material) {
    Required(r, "material", material);
    // Checked here so that BuildGeometry can later fetch the material by name without a miss.
    if (!map.FindMaterial(material)) r.Fail("material", "names no entry of \"materials\": \"" + material + "\"");
}

// A box or a ramp: the two solids share their fields and rules.
template <class Solid>
Solid ReadSolid(engine::AssetReader& r, const MapData& map) {
    Solid solid;
    r.Field("name", solid.name);
    Required(r, "position", solid.position);
    r.Field("rotation", solid.rotation);
    Required(r, "size", solid.size);
    RequirePositiveSize(r, solid.size);
    ReadMaterialName(r, map, solid.material);
    return solid;
}

Team ReadTeam(engine::AssetReader& r) {
    std::string name;
    Required(r, "team", name);
    // The match is exact, so "alpha" is refused like any other word.
    if (name == "Alpha") return Team::Alpha;
    if (name == "Beta") return Team::Beta;
    r.Fail("team", "must be \"Alpha\" or \"Beta\", not \"" + name + "\"");
    return Team::Unassigned;   // not reached: Fail throws
}

engine::LightType ReadLightType(engine::AssetReader& r) {
    // A light without a "type" stays Directional; a type that is given must be one of the three
    // names.
    std::string name = "Directional";
    r.Field("type", name);
    if (name == "Directional") return engine::LightType::Directional;
    if (name == "Point") return engine::LightType::Point;
    if (name == "Spot") return engine::LightType::Spot;
    r.Fail("type", "must be \"Directional\", \"Point\" or \"Spot\", not \"" + name + "\"");
    return engine::LightType::Directional;   // not reached: Fail throws
}

}  // namespace

std::string MapData::ResourcePath(int sceneNr) { return std::string(kFolder) + "/Map" + std::to_string(sceneNr); }

// Returns null when no entry has the name. The pointer leads into the vector, so adding a material
// afterwards can leave it dangling.
const MapData::SurfaceMaterial* MapData::FindMaterial(std::string_view name) const {
    for (const auto& m : materials)
        if (m.name == name) return &m;
    return nullptr;
}

void MapData::Read(engine::AssetReader& reader) {
    reader.Field("title", title);
    reader.Field("playerLimit", playerLimit);
    reader.Field("skyColor", skyColor);
    reader.Field("ambientColor", ambientColor);
    reader.Field("cameraPosition", cameraPosition);
    reader.Field("cameraRotation", cameraRotation);

    // Entries are appended to whatever the lists hold, so Read expects a freshly made MapData.
    reader.Each("materials", [&](engine::AssetReader& r) {
        SurfaceMaterial m;
        Required(r, "name", m.name);
        Required(r, "color", m.color);
        r.Field("texture", m.texture);
        // Looked up before the push, or the material would find itself and every name would count
        // as a duplicate.
        if (FindMaterial(m.name)) r.Fail("name", "is given to two materials: \"" + m.name + "\"");
        materials.push_back(std::move(m));
    });
    reader.Each("boxes", [&](engine::AssetReader& r) { boxes.push_back(ReadSolid<Box>(r, *this)); });
    reader.Each("ramps", [&](engine::AssetReader& r) { ramps.push_back(ReadSolid<Ramp>(r, *this)); });
    reader.Each("ladders", [&](engine::AssetReader& r) {
        Ladder l;
        r.Field("name", l.name);
        Required(r, "foot", l.foot);
        r.Field("yaw", l.yaw);
        Required(r, "height", l.height);
        if (!(l.height > 0.f)) r.Fail("height", "must be above 0");
        ladders.push_back(std::move(l));
    });
    reader.Each("spawnPoints", [&](engine::AssetReader& r) {
        SpawnArea s;
        s.team = ReadTeam(r);
        Required(r, "position", s.position);
        r.Field("yaw", s.yaw);
        Required(r, "squareSize", s.squareSize);
        // The pawn is placed within (size - 0.5) / 2 of the centre: below 0.5 the square would flip.
        if (!(s.squareSize >= 0.5f)) r.Fail("squareSize", "must be 0.5 or more");
        spawnPoints.push_back(s);
    });
    reader.Each("botSpawnPoints", [&](engine::AssetReader& r) {
        BotSpawn b;
        Required(r, "position", b.position);
        r.Field("yaw", b.yaw);
        botSpawnPoints.push_back(b);
    });
    reader.Each("lights", [&](engine::AssetReader& r) {
        LightSource l;
        l.type = ReadLightType(r);
        r.Field("position", l.position);
        r.Field("rotation", l.rotation);
        r.Field("color", l.color);
        r.Field("intensity", l.intensity);
        r.Field("range", l.range);
        r.Field("spotAngle", l.spotAngle);
        lights.push_back(l);
    });

    if (!(playerLimit >= 2)) reader.Fail("playerLimit", "must be 2 or more");
    bool alpha = false, beta = false;
    // The conditional picks which flag to set. ReadTeam lets only Alpha and Beta through, so not
    // Alpha means Beta here.
    for (const auto& s : spawnPoints) (s.team == Team::Alpha ? alpha : beta) = true;
    if (!alpha || !beta) reader.Fail("spawnPoints", "must hold at least one point of each team");
}

}  // namespace torvex
