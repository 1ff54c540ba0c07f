/*
 * Computes how far a point lies from the outline of a shape, and builds the point lists that some
 * shapes are made of. Distance picks the formula by kind; the Points functions run earlier, while
 * a description is read, and their output ends up in Shape::points for the polygon and stroke
 * formulas. Nothing is cached between calls, so a stroke's length is summed again for each point
 * asked about.
 */
#include "tools/icongen/Shapes.h"

#include <algorithm>
#include <cmath>

namespace icongen {

namespace {

constexpr float Pi = 3.14159265358979f;

glm::vec2 AtAngle(glm::vec2 center, float radius, float degrees) {
    float a = degrees * Pi / 180.0f;
    return center + radius * glm::vec2(std::cos(a), std::sin(a));
}

// The band is the distance to the centre line less half the line width. It holds for directions
// within the arc; past its ends the nearer end point counts instead, which gives the round caps.
float RingDistance(const Shape& s, glm::vec2 p) {
    glm::vec2 d = p - s.center;
    float band = std::abs(glm::length(d) - s.radius) - s.width * 0.5f;
    if (s.to - s.from >= 360.0f) return band;
    float a = std::atan2(d.y, d.x) * 180.0f / Pi;
    // fmod keeps the sign of its first argument, so a negative result is moved into 0..360. For an
    // arc of 300 to 400, the direction 10 gives -290, then 70, which is within the span of 100.
    float rel = std::fmod(a - s.from, 360.0f);
    if (rel < 0.0f) rel += 360.0f;
    if (rel <= s.to - s.from) return band;
    float cap = std::min(glm::length(p - AtAngle(s.center, s.radius, s.from)),
                         glm::length(p - AtAngle(s.center, s.radius, s.to)));
    return cap - s.width * 0.5f;
}

float RectDistance(const Shape& s, glm::vec2 p) {
    float a = -s.angle * Pi / 180.0f;
    glm::vec2 d = p - s.center;
    // Turns the point back by the rectangle's angle, so the rest can work with upright sides.
    glm::vec2 local(d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a));
    // A radius above half the shorter side would turn the inner rectangle inside out: 50 on a 40
    // by 20 rectangle becomes 10.
    float r = std::min(s.radius, std::min(s.size.x, s.size.y) * 0.5f);
    glm::vec2 q = glm::abs(local) - (s.size * 0.5f - glm::vec2(r));
    // Outside, the positive parts give the distance to a side or corner; inside, the larger
    // negative part gives the depth. The centre of a 20 by 10 rectangle without rounding gets
    // (-10, -5), so -5.
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// Takes the nearest edge for the size and the crossing count for the sign. Fewer than three
// corners count as far away and cover nothing. Squared lengths are compared, with one root at the
// end.
float PolygonDistance(const std::vector<glm::vec2>& v, glm::vec2 p) {
    if (v.size() < 3) return 1e9f;
    float best = glm::dot(p - v[0], p - v[0]);
    bool inside = false;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        glm::vec2 e = v[j] - v[i];
        glm::vec2 w = p - v[i];
        // The lower limit on the divisor keeps two equal neighbouring corners from giving 0 / 0.
        float t = std::clamp(glm::dot(w, e) / std::max(glm::dot(e, e), 1e-6f), 0.0f, 1.0f);
        glm::vec2 b = w - e * t;
        best = std::min(best, glm::dot(b, b));
        // Even-odd crossing test, so the corners may run either way round.
        if ((v[i].y > p.y) != (v[j].y > p.y) &&
            p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    float d = std::sqrt(best);
    return inside ? -d : d;
}

float StrokeDistance(const Shape& s, glm::vec2 p) {
    const auto& v = s.points;
    if (v.empty()) return 1e9f;
    if (v.size() == 1) return glm::length(p - v[0]) - s.width * 0.5f;
    float total = 0.0f;
    for (size_t i = 1; i < v.size(); ++i)
        total += glm::length(v[i] - v[i - 1]);
    float endWidth = s.endWidth > 0.0f ? s.endWidth : s.width;
    float best = 1e9f;
    float walked = 0.0f;
    for (size_t i = 1; i < v.size(); ++i) {
        glm::vec2 e = v[i] - v[i - 1];
        float len = glm::length(e);
        float t = std::clamp(glm::dot(p - v[i - 1], e) / std::max(len * len, 1e-6f), 0.0f, 1.0f);
        // The taper follows the length walked, not the point index, so uneven point spacing does
        // not distort it. From width 8 to 2, the middle of the path is 5 wide.
        float along = total > 0.0f ? (walked + t * len) / total : 0.0f;
        float w = s.width + (endWidth - s.width) * along;
        best = std::min(best, glm::length(p - (v[i - 1] + e * t)) - w * 0.5f);
        walked += len;
    }
    return best;
}

}  // namespace

float Distance(const Shape& shape, glm::vec2 p) {
    switch (shape.kind) {
        case ShapeKind::Circle:
            return glm::length(p - shape.center) - shape.radius;
        case ShapeKind::Ring:
            return RingDistance(shape, p);
        case ShapeKind::Rect:
            return RectDistance(shape, p);
        case ShapeKind::Polygon:
            return PolygonDistance(shape.points, p);
        case ShapeKind::Stroke:
            return StrokeDistance(shape, p);
    }
    return 1e9f;
}

std::vector<glm::vec2> StarPoints(glm::vec2 center, float outer, float inner, int tips, float turn) {
    std::vector<glm::vec2> out;
    for (int i = 0; i < tips * 2; ++i)
        out.push_back(AtAngle(center, i % 2 == 0 ? outer : inner, turn + 180.0f * i / tips));
    return out;
}

std::vector<glm::vec2> GearPoints(glm::vec2 center, float outer, float inner, int teeth) {
    // Each tooth: a flat top a little narrower than its base, then the root between teeth.
    std::vector<glm::vec2> out;
    // With 8 teeth the step is 45 degrees: a base of 13.5 to either side, a top of 8.1, and 18
    // degrees of root before the next tooth.
    float step = 360.0f / teeth;
    for (int i = 0; i < teeth; ++i) {
        float a = i * step - 90.0f;
        out.push_back(AtAngle(center, inner, a - step * 0.30f));
        out.push_back(AtAngle(center, outer, a - step * 0.18f));
        out.push_back(AtAngle(center, outer, a + step * 0.18f));
        out.push_back(AtAngle(center, inner, a + step * 0.30f));
    }
    return out;
}

std::vector<glm::vec2> SpiralPoints(glm::vec2 center, float r0, float r1, float turns, float turn) {
    std::vector<glm::vec2> out;
    // Steps grow with the turns to keep long spirals smooth: 2.5 turns take 160 steps, so 161
    // points with both ends included.
    const int steps = std::max(8, static_cast<int>(turns * 64.0f));
    for (int i = 0; i <= steps; ++i) {
        float t = static_cast<float>(i) / steps;
        out.push_back(AtAngle(center, r0 + (r1 - r0) * t, turn + 360.0f * turns * t));
    }
    return out;
}

// Fewer than three control points come back unchanged. Both ends of the range are included, so 40
// segments give 41 points and the path meets the first and last control points.
std::vector<glm::vec2> CurvePoints(const std::vector<glm::vec2>& c, int segments) {
    std::vector<glm::vec2> out;
    if (c.size() < 3) return c;
    for (int i = 0; i <= segments; ++i) {
        float t = static_cast<float>(i) / segments;
        float u = 1.0f - t;
        if (c.size() == 3)
            out.push_back(u * u * c[0] + 2.0f * u * t * c[1] + t * t * c[2]);
        else
            out.push_back(u * u * u * c[0] + 3.0f * u * u * t * c[1] + 3.0f * u * t * t * c[2] +
                          t * t * t * c[3]);
    }
    return out;
}

}  // namespace icongen
