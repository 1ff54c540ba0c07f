/*
 * Colours a surface point by painting layers over a base colour, and builds those layers from
 * JSON. ReadCoat copies the inherited coat, then overrides what the part names, resolving colours
 * through ReadColour. Colour blends bands, spots, back and underside in that order, so a later
 * layer covers an earlier one.
 */
#include "tools/modelgen/Coat.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace modelgen {
namespace {

// The edges may be given in falling order, which turns the ramp round, but they must differ
// because their distance is the divisor.
float Smooth(float edge0, float edge1, float x) {
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Cheap value noise: a hash of the lattice cell, smoothly blended; enough for spots and mottling.
float Hash(glm::ivec3 c, float seed) {
    float h = std::sin(static_cast<float>(c.x) * 127.1f + static_cast<float>(c.y) * 311.7f +
                       static_cast<float>(c.z) * 74.7f + seed * 19.19f) *
              43758.5453f;
    return h - std::floor(h);
}

float ValueNoise(glm::vec3 p, float seed) {
    // Floor, not truncation, keeps t within 0 to 1 for negative coordinates too.
    glm::vec3 f = glm::floor(p);
    glm::vec3 t = p - f;
    t = t * t * (3.0f - 2.0f * t);
    glm::ivec3 c(f);
    float result = 0.0f;
    // The bits of i pick a corner of the cell: 5 gives (1, 0, 1). The eight weights add up to 1,
    // so the result stays in the range of Hash.
    for (int i = 0; i < 8; ++i) {
        glm::ivec3 o(i & 1, (i >> 1) & 1, (i >> 2) & 1);
        float w = (o.x ? t.x : 1 - t.x) * (o.y ? t.y : 1 - t.y) * (o.z ? t.z : 1 - t.z);
        result += w * Hash(c + o, seed);
    }
    return result;
}

}  // namespace

glm::vec3 Coat::Colour(const SurfacePoint& p) const {
    glm::vec3 c = base;
    for (const Band& band : bands) {
        float x = p.local[band.axis];
        float lo = std::min(band.from, band.to);
        float hi = std::max(band.from, band.to);
        // A band from 0.2 to 0.6 fades in over 0.05 to 0.25 and out over 0.55 to 0.75. One
        // narrower than 0.1 never reaches full strength.
        float w = Smooth(lo - 0.15f, lo + 0.05f, x) * (1.0f - Smooth(hi - 0.05f, hi + 0.15f, x));
        c = glm::mix(c, band.color, w);
    }
    if (hasSpots) {
        // Value noise bunches around one half: spread it so that `amount` means a share of the coat.
        float n = std::clamp((ValueNoise(p.position / (spotScale * spotStretch), seed) - 0.5f) * 2.4f + 0.5f,
                             0.0f, 1.0f);
        // An amount of 0.25 starts the spots at n = 0.75 and has them full at 0.83.
        float w = Smooth(1.0f - spotAmount, 1.0f - spotAmount + 0.08f, n);
        c = glm::mix(c, spots, w * 0.85f);
    }
    if (hasBack) {
        float across = std::abs(p.local.x);
        float w = Smooth(0.35f, 0.75f, p.normal.y) * (1.0f - Smooth(backWidth * 0.6f, backWidth, across));
        c = glm::mix(c, back, w);
    }
    // Falling edges: the weight is 0 down to a normal.y of -0.15, one half at -0.35 and full from
    // -0.55.
    if (hasUnder) c = glm::mix(c, under, Smooth(-0.15f, -0.55f, p.normal.y));
    return c;
}

glm::vec3 ReadColour(const nlohmann::json& value, const nlohmann::json& palette) {
    std::string text = value.get<std::string>();
    if (!text.starts_with("#")) {
        // The palette is looked up once, so an entry has to hold a hex colour, not another name.
        auto it = palette.find(text);
        if (it == palette.end()) throw std::runtime_error("unknown colour name " + text);
        text = it->get<std::string>();
    }
    if (text.size() != 7) throw std::runtime_error("colour " + text + " is not #RRGGBB");
    unsigned long rgb = std::stoul(text.substr(1), nullptr, 16);
    return glm::vec3((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF) / 255.0f;
}

Coat ReadCoat(const nlohmann::json& part, const nlohmann::json& palette, const Coat* inherited) {
    Coat coat = inherited ? *inherited : Coat{};
    // Inherited colours carry the coat down the limbs; bands and spots belong to one part.
    coat.bands.clear();
    if (auto it = part.find("color"); it != part.end()) coat.base = ReadColour(*it, palette);
    // A missing key keeps the inherited layer, null switches it off, and a colour replaces it;
    // back and spots work alike.
    if (auto it = part.find("under"); it != part.end()) {
        coat.hasUnder = !it->is_null();
        if (coat.hasUnder) coat.under = ReadColour(*it, palette);
    }
    if (auto it = part.find("back"); it != part.end()) {
        coat.hasBack = !it->is_null();
        if (coat.hasBack) coat.back = ReadColour(*it, palette);
    }
    coat.backWidth = part.value("backWidth", coat.backWidth);
    if (auto it = part.find("spots"); it != part.end()) {
        coat.hasSpots = !it->is_null();
        if (coat.hasSpots) {
            coat.spots = ReadColour(it->at("color"), palette);
            // Spots given here start from these defaults, not from the inherited scale, amount or
            // stretch.
            coat.spotScale = it->value("scale", 0.25f);
            coat.spotAmount = it->value("amount", 0.25f);
            coat.spotStretch = glm::vec3(1.0f);
            if (auto st = it->find("stretch"); st != it->end())
                coat.spotStretch = {(*st)[0].get<float>(), (*st)[1].get<float>(), (*st)[2].get<float>()};
        }
    }
    for (const auto& b : part.value("bands", nlohmann::json::array())) {
        Band band;
        std::string axis = b.value("axis", std::string("z"));
        band.axis = axis == "x" ? 0 : axis == "y" ? 1 : 2;
        band.from = b.at("from").get<float>();
        band.to = b.at("to").get<float>();
        band.color = ReadColour(b.at("color"), palette);
        coat.bands.push_back(band);
    }
    return coat;
}

}  // namespace modelgen
