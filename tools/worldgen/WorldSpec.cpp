/*
 * Builds a WorldSpec from parsed JSON, starting from the defaults the structs carry and
 * overwriting just the values the JSON names. Small helpers turn arrays into vectors and copy
 * optional keys; the section readers are made of them, and ReadWorldSpec runs those for the
 * sections present. Required keys are read with at(), which throws when the key is missing. The
 * two checks made here throw from the same exception family, so a caller can catch json::exception
 * for all of them.
 */
#include "tools/worldgen/WorldSpec.h"

namespace worldgen {
namespace {

using nlohmann::json;

// at() throws on an array that is too short, while extra elements are ignored; Vec3 and Vec4
// behave the same way.
glm::vec2 Vec2(const json& j) {
    return {j.at(0).get<float>(), j.at(1).get<float>()};
}
glm::vec3 Vec3(const json& j) {
    return {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>()};
}
glm::vec4 Vec4(const json& j) {
    return {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>(), j.at(3).get<float>()};
}

// An absent key leaves `out` as it was, which is how the struct defaults survive. A key that is
// present with null or text for a number throws instead of falling back to the default.
template <typename T>
void Get(const json& j, const char* key, T& out) {
    if (j.contains(key)) out = j.at(key).get<T>();
}
void GetVec2(const json& j, const char* key, glm::vec2& out) {
    if (j.contains(key)) out = Vec2(j.at(key));
}
void GetColour(const json& j, const char* key, glm::vec3& out) {
    if (j.contains(key)) out = Vec3(j.at(key));
}

Relief ReadRelief(const json& j) {
    Relief r;
    if (j.contains("plain")) r.plain = Vec4(j.at("plain"));
    Get(j, "plainHeight", r.plainHeight);
    Get(j, "plainUndulation", r.plainUndulation);
    Get(j, "plainFeature", r.plainFeature);
    Get(j, "hillHeight", r.hillHeight);
    Get(j, "hillFeature", r.hillFeature);
    Get(j, "hillStart", r.hillStart);
    Get(j, "hillFull", r.hillFull);
    Get(j, "rimHeight", r.rimHeight);
    Get(j, "rimFeature", r.rimFeature);
    Get(j, "rimStart", r.rimStart);
    Get(j, "rimFull", r.rimFull);
    Get(j, "southScale", r.southScale);
    return r;
}

Water ReadWater(const json& j) {
    Water w;
    Get(j, "level", w.level);
    GetColour(j, "deep", w.deep);
    GetColour(j, "rim", w.rim);
    Get(j, "alpha", w.alpha);
    Get(j, "wadeDepth", w.wadeDepth);
    // A missing list becomes an empty array, so the loop simply doesn't run. The range-for keeps
    // the returned temporary alive, so the references into it stay valid.
    for (const json& l : j.value("lakes", json::array())) {
        Lake lake;
        lake.name = l.at("name").get<std::string>();
        lake.center = Vec2(l.at("center"));
        GetVec2(l, "radii", lake.radii);
        Get(l, "depth", lake.depth);
        w.lakes.push_back(lake);
    }
    for (const json& r : j.value("rivers", json::array())) {
        River river;
        river.name = r.at("name").get<std::string>();
        for (const json& p : r.at("points"))
            river.points.push_back(Vec2(p));
        Get(r, "width", river.width);
        Get(r, "depth", river.depth);
        Get(r, "bank", river.bank);
        // An empty or one-point list passes the reads above but gives no course to follow, so it
        // is refused here.
        if (river.points.size() < 2) throw json::other_error::create(501, "a river needs two points", &r);
        w.rivers.push_back(river);
    }
    return w;
}

GroundColours ReadColours(const json& j) {
    GroundColours c;
    GetColour(j, "grassA", c.grassA);
    GetColour(j, "grassB", c.grassB);
    GetColour(j, "dry", c.dry);
    GetColour(j, "wet", c.wet);
    GetColour(j, "mud", c.mud);
    GetColour(j, "hill", c.hill);
    GetColour(j, "rock", c.rock);
    GetColour(j, "peak", c.peak);
    Get(j, "rockHeight", c.rockHeight);
    Get(j, "peakHeight", c.peakHeight);
    return c;
}

}  // namespace

WorldSpec ReadWorldSpec(const json& j) {
    WorldSpec w;
    w.name = j.at("name").get<std::string>();
    Get(j, "size", w.size);
    Get(j, "cellSize", w.cellSize);
    Get(j, "seed", w.seed);
    if (j.contains("relief")) w.relief = ReadRelief(j.at("relief"));
    for (const json& m : j.value("mounds", json::array())) {
        Mound mound;
        mound.center = Vec2(m.at("center"));
        Get(m, "radius", mound.radius);
        Get(m, "height", mound.height);
        w.mounds.push_back(mound);
    }
    if (j.contains("water")) w.water = ReadWater(j.at("water"));
    if (j.contains("colours")) w.colours = ReadColours(j.at("colours"));
    for (const json& c : j.value("cover", json::array())) {
        Cover cover;
        cover.kind = c.at("kind").get<std::string>();
        // An area needs all four numbers; a shorter array throws.
        if (c.contains("area")) cover.area = Vec4(c.at("area"));
        GetVec2(c, "center", cover.center);
        Get(c, "radius", cover.radius);
        Get(c, "count", cover.count);
        Get(c, "minScale", cover.minScale);
        Get(c, "maxScale", cover.maxScale);
        Get(c, "maxHeight", cover.maxHeight);
        w.cover.push_back(cover);
    }
    for (const json& l : j.value("landmarks", json::array())) {
        Landmark mark;
        mark.kind = l.at("kind").get<std::string>();
        mark.position = Vec2(l.at("position"));
        Get(l, "yaw", mark.yaw);
        Get(l, "scale", mark.scale);
        w.landmarks.push_back(mark);
    }
    for (const json& s : j.value("startPoints", json::array()))
        w.startPoints.push_back({s.at("name").get<std::string>(), Vec2(s.at("position"))});
    // Checked last, on the final values, so a given cellSize is also tested against the default
    // size: 600 alone throws, because 1000 is less than 1200. The grid needs at least two cells a
    // side: with cellSize 4, size 8 passes and 7 throws.
    if (w.cellSize <= 0.0f || w.size < w.cellSize * 2.0f)
        throw json::other_error::create(501, "size and cellSize make no grid", &j);
    return w;
}

}  // namespace worldgen
