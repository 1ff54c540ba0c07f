/*
 * Reads an icon description out of JSON and rasterises it. ReadIcon checks the input and turns the
 * entries of "shapes" into Shape values; stars, gears, spirals and curves become point lists at
 * that stage, so painting deals with plain polygons and strokes. Paint then asks Distance about
 * each shape at each pixel centre and folds the answers into one coverage value, in list order,
 * which lets a cut remove what was painted before it. Faulty input throws while reading, before an
 * image exists.
 */
#include "tools/icongen/Icon.h"

#include <algorithm>
#include <stdexcept>

namespace icongen {

namespace {

using nlohmann::json;

float Number(const json& j, const std::string& what) {
    if (!j.is_number()) throw std::runtime_error(what + ": a number is expected");
    return j.get<float>();
}

// The count must match exactly, so callers can index the result without further checks.
std::vector<float> Numbers(const json& j, size_t count, const std::string& what) {
    if (!j.is_array() || j.size() != count)
        throw std::runtime_error(what + ": " + std::to_string(count) + " numbers are expected");
    std::vector<float> out;
    for (const json& v : j)
        out.push_back(Number(v, what));
    return out;
}

std::vector<glm::vec2> Points(const json& j, size_t least, const std::string& what) {
    if (!j.is_array() || j.size() < least)
        throw std::runtime_error(what + ": at least " + std::to_string(least) + " points are expected");
    std::vector<glm::vec2> out;
    for (const json& p : j) {
        auto xy = Numbers(p, 2, what);
        out.emplace_back(xy[0], xy[1]);
    }
    return out;
}

// The first key that matches decides the kind, in the order tested here: an object with both
// "circle" and "rect" is a circle, and the other key is ignored. The index in messages counts from
// 0.
Shape ReadShape(const json& j, size_t index) {
    const std::string what = "shape " + std::to_string(index);
    if (!j.is_object()) throw std::runtime_error(what + ": an object is expected");
    Shape s;
    if (j.contains("circle")) {
        auto v = Numbers(j["circle"], 3, what + " circle");
        s.kind = ShapeKind::Circle;
        s.center = {v[0], v[1]};
        s.radius = v[2];
    } else if (j.contains("ring")) {
        auto v = Numbers(j["ring"], 4, what + " ring");
        s.kind = ShapeKind::Ring;
        s.center = {v[0], v[1]};
        s.radius = v[2];
        s.width = v[3];
        if (j.contains("arc")) {
            auto a = Numbers(j["arc"], 2, what + " arc");
            s.from = a[0];
            s.to = a[1];
        }
    } else if (j.contains("rect")) {
        auto v = Numbers(j["rect"], 4, what + " rect");
        s.kind = ShapeKind::Rect;
        s.center = {v[0], v[1]};
        s.size = {v[2], v[3]};
        if (j.contains("radius")) s.radius = Number(j["radius"], what + " radius");
        if (j.contains("angle")) s.angle = Number(j["angle"], what + " angle");
    } else if (j.contains("polygon")) {
        s.kind = ShapeKind::Polygon;
        s.points = Points(j["polygon"], 3, what + " polygon");
    } else if (j.contains("star")) {
        auto v = Numbers(j["star"], 5, what + " star");
        s.kind = ShapeKind::Polygon;
        // With y pointing down, -90 degrees puts the first tip straight up.
        float turn = j.contains("turn") ? Number(j["turn"], what + " turn") : -90.0f;
        // The tip count loses its fraction and is raised to at least 2, so StarPoints never
        // divides by zero: 4.9 gives 4 tips, 0 gives 2.
        s.points = StarPoints({v[0], v[1]}, v[2], v[3], std::max(2, static_cast<int>(v[4])), turn);
    } else if (j.contains("gear")) {
        auto v = Numbers(j["gear"], 5, what + " gear");
        s.kind = ShapeKind::Polygon;
        s.points = GearPoints({v[0], v[1]}, v[2], v[3], std::max(3, static_cast<int>(v[4])));
    } else if (j.contains("line") || j.contains("curve") || j.contains("spiral")) {
        s.kind = ShapeKind::Stroke;
        if (j.contains("spiral")) {
            auto v = Numbers(j["spiral"], 5, what + " spiral");
            float turn = j.contains("turn") ? Number(j["turn"], what + " turn") : 0.0f;
            s.points = SpiralPoints({v[0], v[1]}, v[2], v[3], v[4], turn);
        } else if (j.contains("line")) {
            // One point is enough: StrokeDistance paints it as a round dot.
            s.points = Points(j["line"], 1, what + " line");
        } else {
            auto control = Points(j["curve"], 3, what + " curve");
            if (control.size() > 4) throw std::runtime_error(what + " curve: 3 or 4 points are expected");
            s.points = CurvePoints(control, 40);
        }
        // The default width of 0 would leave a stroke with no inside, so a missing width is an
        // error.
        if (!j.contains("width")) throw std::runtime_error(what + ": a stroke needs a width");
        s.width = Number(j["width"], what + " width");
        if (j.contains("endWidth")) s.endWidth = Number(j["endWidth"], what + " endWidth");
    } else {
        throw std::runtime_error(
            what + ": unknown shape (circle, ring, rect, polygon, star, gear, line, curve, spiral)");
    }
    // A "cut" that is not a boolean counts as false and raises no error.
    if (j.contains("cut")) s.cut = j["cut"].is_boolean() && j["cut"].get<bool>();
    return s;
}

// Reflects a copy about x = 64. Reflection reverses the sense of rotation, hence the negated
// angle. A ring direction becomes 180 minus itself, and the two ends trade places so that `from`
// stays the smaller: an arc of 90 to 180 turns into 0 to 90, and 0 to 360 into -180 to 180, still
// a full turn.
Shape Mirrored(Shape s) {
    s.center.x = IconSize - s.center.x;
    s.angle = -s.angle;
    for (auto& p : s.points)
        p.x = IconSize - p.x;
    if (s.kind == ShapeKind::Ring) {
        float from = 180.0f - s.to, to = 180.0f - s.from;
        s.from = from;
        s.to = to;
    }
    return s;
}

}  // namespace

Icon ReadIcon(const json& d) {
    if (!d.is_object() || !d.contains("name") || !d["name"].is_string() ||
        d["name"].get<std::string>().empty())
        throw std::runtime_error("an icon needs a \"name\"");
    if (!d.contains("shapes") || !d["shapes"].is_array() || d["shapes"].empty())
        throw std::runtime_error("an icon needs a list of \"shapes\"");
    Icon icon;
    icon.name = d["name"].get<std::string>();
    // A mirrored copy goes in right after its original, so a later cut acts on both halves.
    for (size_t i = 0; i < d["shapes"].size(); ++i) {
        const json& j = d["shapes"][i];
        icon.shapes.push_back(ReadShape(j, i));
        // A left half drawn once, with its right half mirrored about the centre line.
        if (j.contains("mirror") && j["mirror"].is_boolean() && j["mirror"].get<bool>())
            icon.shapes.push_back(Mirrored(icon.shapes.back()));
    }
    if (d.contains("plate")) {
        const json& j = d["plate"];
        if (!j.is_object() || !j.contains("color"))
            throw std::runtime_error("plate: a \"color\" is expected");
        auto c = Numbers(j["color"], 3, "plate color");
        Plate plate;
        plate.color = {c[0], c[1], c[2]};
        if (j.contains("radius")) plate.radius = Number(j["radius"], "plate radius");
        if (j.contains("margin")) plate.margin = Number(j["margin"], "plate margin");
        icon.plate = plate;
    }
    if (d.contains("sizes")) {
        if (!d["sizes"].is_array() || d["sizes"].empty())
            throw std::runtime_error("sizes: a list is expected");
        for (const json& v : d["sizes"]) {
            if (!v.is_number_integer() || v.get<int>() < 1 || v.get<int>() > 1024)
                throw std::runtime_error("sizes: whole numbers from 1 to 1024 are expected");
            icon.sizes.push_back(v.get<int>());
        }
    }
    return icon;
}

engine::Image Paint(const Icon& icon, int size) {
    engine::Image image(size, size);
    auto pixels = image.EditPixels();
    // Icon pixels per output pixel: 4 at size 32, 1 at size 128.
    const float scale = static_cast<float>(IconSize) / size;
    Shape plate;
    if (icon.plate) {
        plate.kind = ShapeKind::Rect;
        plate.center = glm::vec2(IconSize * 0.5f);
        // A margin of 8 leaves a square 112 wide, from 8 to 120.
        plate.size = glm::vec2(IconSize - 2.0f * icon.plate->margin);
        plate.radius = icon.plate->radius;
    }
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            glm::vec2 p = (glm::vec2(x, y) + 0.5f) * scale;
            float cover = 0.0f;
            // Coverage is 0.5 on an outline: at size 32, a distance of -1 gives 0.5 + 0.25 = 0.75.
            // Overlapping shapes take the larger value, so a shared area is not counted twice. A
            // cut scales down what is already there, so one listed first has nothing to remove.
            for (const Shape& s : icon.shapes) {
                // One output pixel of soft edge: the distance is in icon pixels.
                float a = std::clamp(0.5f - Distance(s, p) / scale, 0.0f, 1.0f);
                cover = s.cut ? cover * (1.0f - a) : std::max(cover, a);
            }
            size_t at = image.Offset(x, y);
            if (icon.plate) {
                float ground = std::clamp(0.5f - Distance(plate, p) / scale, 0.0f, 1.0f);
                // Shape coverage picks the colour between plate and white, so it must be used
                // before it is merged with the plate's own. Alpha takes the larger of the two,
                // which keeps a shape visible where it reaches past the plate.
                glm::vec3 rgb = glm::mix(icon.plate->color, glm::vec3(255.0f), cover);
                for (int c = 0; c < 3; ++c)
                    pixels[at + c] = static_cast<uint8_t>(std::lround(rgb[c]));
                cover = std::max(cover, ground);
            } else {
                // Colour stays white even where alpha is 0, so filtering a scaled icon pulls in no
                // dark fringes.
                pixels[at] = pixels[at + 1] = pixels[at + 2] = 255;
            }
            pixels[at + 3] = static_cast<uint8_t>(std::lround(cover * 255.0f));
        }
    }
    return image;
}

}  // namespace icongen
