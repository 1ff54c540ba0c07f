/*
 * Turns a creature's blobs and horns into one skinned triangle mesh. A signed distance field,
 * negative inside, is built from the placed blobs and sampled on a regular grid; cells the surface
 * crosses get a vertex, and crossed grid edges get a quad. The vertices are then pulled onto the
 * field's zero surface, and from that final position come the normal, the colour and the joint
 * weights, so this order matters. Horn tubes are appended last, with their indices shifted past
 * the skin's vertices. The field keeps pointers and references into the creature, which must stay
 * unchanged while a skin is built.
 */
#include "tools/modelgen/SkinBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace modelgen {
namespace {

// Stands for "no distance yet" and for parts without blobs; real distances are expected to stay
// well below it.
constexpr float Far = 1e6f;

// Smooth minimum: equal to min(a, b) once they differ by more than k, rounded in between.
float SmoothMin(float a, float b, float k) {
    // h runs from 0 when the inputs are k or more apart to 1 when they are equal. With a = b = 0
    // and k = 0.1 the result is -0.025, so a join bulges out by up to a quarter of k. k must be
    // above zero.
    const float h = std::max(k - std::abs(a - b), 0.0f) / k;
    return std::min(a, b) - h * h * k * 0.25f;
}

// One blob put in model space. Mirrored blobs keep the left side's record, and query points are
// flipped into its frame instead, so shape and coat are described once for both sides.
struct PlacedBlob {
    const ShapeRecord* record;
    int part;
    glm::vec3 origin;  // the part's pivot in the model
    bool mirrored;
    glm::mat3 toShape;  // model direction -> shape frame (rotation undone)
    glm::vec3 half;
    glm::vec3 centre;  // in the model
    float reach;       // bounding radius about the centre

    // The point in the left side's part frame, where the shape and its coat are described.
    glm::vec3 InPart(glm::vec3 p) const {
        glm::vec3 q = p - origin;
        if (mirrored) q.x = -q.x;
        return q;
    }
    // Shape frame scaled so that the surface sits at 1 on each axis.
    glm::vec3 Local(glm::vec3 p) const { return toShape * (InPart(p) - record->blob.center) / half; }

    // Distance along the ray from the centre: exact on the surface, about right near it.
    float Distance(glm::vec3 p) const {
        const glm::vec3 d = p - centre;
        const float length = glm::length(d);
        // Well outside the bounding sphere the gap to the sphere is enough, and skips the costly
        // powers. It never exceeds the distance along the ray, because the surface lies within
        // reach.
        if (length - reach > 0.5f) return length - reach;
        const BlobShape& b = record->blob;
        glm::vec3 u = Local(p);
        const int a = b.axis;
        // Runs from 0 at the axis' negative end to 1 at the positive end, clamped so the taper
        // does not extrapolate past them. With taper (1, 0.5) the middle gets 0.75, and dividing
        // the two cross axes by it makes a point there count as further out.
        const float along = std::clamp((u[a] + 1.0f) * 0.5f, 0.0f, 1.0f);
        const float taper = std::max(glm::mix(b.taper.x, b.taper.y, along), 0.05f);
        u[(a + 1) % 3] /= taper;
        u[(a + 2) % 3] /= taper;
        const float e = std::max(b.roundness, 0.2f);
        const float sum = std::pow(std::abs(u.x), 2.0f / e) + std::pow(std::abs(u.y), 2.0f / e) +
                          std::pow(std::abs(u.z), 2.0f / e);
        // r tells how many times further out the point is than the surface on the same ray. For a
        // sphere of radius 2 and a point 3 from its centre, r is 1.5 and the result is 3 * 0.5 /
        // 1.5 = 1.
        const float r = std::pow(sum, e * 0.5f);
        // At the centre the ray has no direction and the division below would fail, so the
        // smallest half extent stands in as the depth.
        if (r < 1e-6f) return -std::min({half.x, half.y, half.z});
        return length * (r - 1.0f) / r;
    }
};

struct Field {
    const Creature& creature;
    std::vector<PlacedBlob> blobs;
    std::vector<std::vector<size_t>> blobsOfPart;
    float join;   // smooth union radius
    float swell;  // pushed out for coarse levels

    // The default join follows the finest step, not the current one, so all levels round their
    // joins alike. The swell is zero at the finest level.
    Field(const Creature& c, float finest, float swellBy)
        : creature(c), join(c.join > 0.0f ? c.join : 2.2f * finest), swell(swellBy) {
        blobsOfPart.resize(c.parts.size());
        for (size_t i = 0; i < c.parts.size(); ++i) {
            const Part& part = c.parts[i];
            const glm::vec3 origin = WorldJoint(c, static_cast<int>(i));
            for (const ShapeRecord& r : part.blobs) {
                PlacedBlob b;
                b.record = &r;
                b.part = static_cast<int>(i);
                b.origin = origin;
                b.mirrored = part.side < 0;
                // The transpose of a rotation is its inverse.
                b.toShape = glm::transpose(EulerRotation(r.blob.rotation));
                // The floor keeps Local from dividing by zero on a flat blob.
                b.half = glm::max(r.blob.size * 0.5f, glm::vec3(1e-3f));
                glm::vec3 centre = r.blob.center;
                if (b.mirrored) centre.x = -centre.x;
                b.centre = origin + centre;
                // The half diagonal covers the box in any rotation; a taper above 1 widens the
                // section, so it scales the bound too.
                b.reach = glm::length(b.half) * std::max({1.0f, r.blob.taper.x, r.blob.taper.y});
                blobsOfPart[i].push_back(blobs.size());
                blobs.push_back(b);
            }
        }
    }

    float PartDistance(size_t part, glm::vec3 p) const {
        float d = Far;
        for (size_t b : blobsOfPart[part])
            d = d >= Far ? blobs[b].Distance(p) : SmoothMin(d, blobs[b].Distance(p), join);
        return d;
    }

    float operator()(glm::vec3 p) const {
        float d = Far;
        for (size_t i = 0; i < blobsOfPart.size(); ++i) {
            if (blobsOfPart[i].empty()) continue;
            float di = PartDistance(i, p);
            d = d >= Far ? di : SmoothMin(d, di, join);
        }
        return d - swell;
    }

    // Central differences, at six field evaluations a call. The result points outwards, since the
    // field grows away from the inside.
    glm::vec3 Gradient(glm::vec3 p, float h) const {
        const Field& f = *this;
        glm::vec3 g(f(p + glm::vec3(h, 0, 0)) - f(p - glm::vec3(h, 0, 0)),
                    f(p + glm::vec3(0, h, 0)) - f(p - glm::vec3(0, h, 0)),
                    f(p + glm::vec3(0, 0, h)) - f(p - glm::vec3(0, 0, h)));
        return g / (2.0f * h);
    }
};

// The coat of the nearest blobs, the two nearest blended across a join.
glm::vec3 Colour(const Field& field, glm::vec3 p, glm::vec3 normal) {
    size_t best = 0, second = 0;
    float d0 = Far, d1 = Far;
    for (size_t i = 0; i < field.blobs.size(); ++i) {
        float d = field.blobs[i].Distance(p);
        if (d < d0) {
            // The old best moves down to second before it is overwritten.
            second = best, d1 = d0;
            best = i, d0 = d;
        } else if (d < d1) {
            second = i, d1 = d;
        }
    }
    auto colourOf = [&](size_t i) {
        const PlacedBlob& b = field.blobs[i];
        glm::vec3 n = normal;
        if (b.mirrored) n.x = -n.x;
        return b.record->coat.Colour(SurfacePoint{b.InPart(p), n, b.Local(p)});
    };
    const glm::vec3 c0 = colourOf(best);
    if (d1 >= Far) return c0;
    // Reaches one half where both blobs are equally near, so the colour does not jump when best
    // and second swap places. A gap of half the join gives 0.25, and a full join or more leaves
    // the nearest coat alone.
    const float t = 0.5f * std::clamp(1.0f - (d1 - d0) / field.join, 0.0f, 1.0f);
    return glm::mix(c0, colourOf(second), t);
}

// Up to four joints by closeness, among the nearest part and the parts it hinges on or carries:
// a vertex never follows a limb it does not belong to.
void Bind(const Field& field, glm::vec3 p, float blend, SkinVertex& v) {
    const Creature& c = field.creature;
    std::vector<float> d(c.parts.size(), Far);
    size_t nearest = 0;
    for (size_t i = 0; i < c.parts.size(); ++i) {
        if (field.blobsOfPart[i].empty()) continue;
        d[i] = field.PartDistance(i, p);
        // The second test lets the choice leave part 0 when that part has no blobs.
        if (d[i] < d[nearest] || field.blobsOfPart[nearest].empty()) nearest = i;
    }
    std::vector<std::pair<float, size_t>> candidates = {{1.0f, nearest}};
    for (size_t i = 0; i < c.parts.size(); ++i) {
        const bool family =
            c.parts[i].parent == static_cast<int>(nearest) || c.parts[nearest].parent == static_cast<int>(i);
        // The weight falls off with the extra distance: a relative one blend further away gets
        // exp(-1), about 0.37, which becomes 0.27 against 0.73 once normalised.
        if (family && d[i] < Far) candidates.emplace_back(std::exp(-(d[i] - d[nearest]) / blend), i);
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    candidates.resize(std::min<size_t>(candidates.size(), 4));
    float sum = 0.0f;
    for (auto& [w, i] : candidates) {
        // Drops faint influences, from about 3.9 blends away. The nearest part keeps its weight of
        // 1, so the sum cannot be zero.
        if (w < 0.02f) w = 0.0f;
        sum += w;
    }
    for (size_t k = 0; k < candidates.size(); ++k) {
        v.joints[static_cast<int>(k)] = static_cast<uint16_t>(candidates[k].second);
        v.weights[static_cast<int>(k)] = candidates[k].first / sum;
    }
}

}  // namespace

float FinestCell(const Creature& creature) {
    if (creature.cell > 0.0f) return creature.cell;
    return (creature.BoundsMax().y - creature.BoundsMin().y) / 50.0f;
}

SkinMesh BuildSkin(const Creature& creature, float cell, float finest) {
    const Field field(creature, finest, 0.2f * (cell - finest));
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const PlacedBlob& b : field.blobs) {
        lo = glm::min(lo, b.centre - glm::vec3(b.reach));
        hi = glm::max(hi, b.centre + glm::vec3(b.reach));
    }
    // Mirror images must come out mirrored: the grid is centred on x = 0.
    const float halfWidth = std::max(std::abs(lo.x), std::abs(hi.x));
    lo.x = -halfWidth, hi.x = halfWidth;
    // The margin leaves room for the swell and the bulge of joins, which the blob bounds do not
    // include.
    lo -= glm::vec3(2.0f * cell), hi += glm::vec3(2.0f * cell);
    const glm::ivec3 n = glm::ivec3(glm::ceil((hi - lo) / cell)) + 1;
    // x runs fastest, then y, then z. A cell shares the index of its lowest corner, so the same
    // function serves samples and cells.
    auto at = [&](int x, int y, int z) { return (static_cast<size_t>(z) * n.y + y) * n.x + x; };
    auto point = [&](int x, int y, int z) { return lo + glm::vec3(x, y, z) * cell; };

    std::vector<float> value(static_cast<size_t>(n.x) * n.y * n.z);
    for (int z = 0; z < n.z; ++z)
        for (int y = 0; y < n.y; ++y)
            for (int x = 0; x < n.x; ++x)
                value[at(x, y, z)] = field(point(x, y, z));

    // One vertex in every cell the surface passes through, at the mean of its edge crossings.
    SkinMesh out;
    std::vector<int> vertexOf(value.size(), -1);
    // Corner numbers hold the offsets as bits: 1 for x, 2 for y, 4 for z. Each pair differs in one
    // bit, four edges along each axis.
    static constexpr std::array<std::array<int, 2>, 12> Edges = {
        {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3}, {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}}};
    for (int z = 0; z + 1 < n.z; ++z) {
        for (int y = 0; y + 1 < n.y; ++y) {
            for (int x = 0; x + 1 < n.x; ++x) {
                std::array<float, 8> v;
                for (int i = 0; i < 8; ++i)
                    v[i] = value[at(x + (i & 1), y + ((i >> 1) & 1), z + ((i >> 2) & 1))];
                glm::vec3 sum(0.0f);
                int crossings = 0;
                for (const auto& e : Edges) {
                    if ((v[e[0]] < 0.0f) == (v[e[1]] < 0.0f)) continue;
                    // Linear zero crossing: values -1 and 3 give 0.25. The signs differ here, so
                    // the divisor is never zero.
                    const float t = v[e[0]] / (v[e[0]] - v[e[1]]);
                    auto corner = [](int i) { return glm::vec3(i & 1, (i >> 1) & 1, (i >> 2) & 1); };
                    sum += glm::mix(corner(e[0]), corner(e[1]), t);
                    ++crossings;
                }
                if (crossings == 0) continue;
                vertexOf[at(x, y, z)] = static_cast<int>(out.vertices.size());
                SkinVertex vertex;
                vertex.position = point(x, y, z) + sum / static_cast<float>(crossings) * cell;
                out.vertices.push_back(vertex);
            }
        }
    }
    // A quad across every grid edge the surface crosses, joining the four cells around it.
    auto quad = [&](int a, int b, int c, int d, bool flip) {
        if (a < 0 || b < 0 || c < 0 || d < 0) return;
        const uint32_t q[4] = {static_cast<uint32_t>(a), static_cast<uint32_t>(b), static_cast<uint32_t>(c),
                               static_cast<uint32_t>(d)};
        if (flip) {
            out.indices.insert(out.indices.end(), {q[0], q[2], q[1], q[0], q[3], q[2]});
        } else {
            out.indices.insert(out.indices.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
        }
    };
    // Starts at 1 because the quads read the cells one step below, and stops early because the
    // tests read one sample above.
    for (int z = 1; z + 1 < n.z; ++z) {
        for (int y = 1; y + 1 < n.y; ++y) {
            for (int x = 1; x + 1 < n.x; ++x) {
                const bool inside = value[at(x, y, z)] < 0.0f;
                if (inside != (value[at(x + 1, y, z)] < 0.0f)) {
                    quad(vertexOf[at(x, y - 1, z - 1)], vertexOf[at(x, y, z - 1)], vertexOf[at(x, y, z)],
                         vertexOf[at(x, y - 1, z)], !inside);
                }
                if (inside != (value[at(x, y + 1, z)] < 0.0f)) {
                    quad(vertexOf[at(x - 1, y, z - 1)], vertexOf[at(x - 1, y, z)], vertexOf[at(x, y, z)],
                         vertexOf[at(x, y, z - 1)], !inside);
                }
                if (inside != (value[at(x, y, z + 1)] < 0.0f)) {
                    quad(vertexOf[at(x - 1, y - 1, z)], vertexOf[at(x, y - 1, z)], vertexOf[at(x, y, z)],
                         vertexOf[at(x - 1, y, z)], !inside);
                }
            }
        }
    }
    // Onto the surface itself, then its normal, coat and joints.
    const float blend = 1.6f * field.join;
    for (SkinVertex& v : out.vertices) {
        for (int step = 0; step < 2; ++step) {
            const glm::vec3 g = field.Gradient(v.position, cell * 0.25f);
            const float g2 = glm::dot(g, g);
            if (g2 < 1e-8f) break;
            // A Newton step along the gradient: a value of 0.2 with gradient (0, 2, 0) moves the
            // vertex by -0.1 in y. The cap of half a cell below stops a weak gradient from
            // throwing it far off.
            glm::vec3 move = -field(v.position) * g / g2;
            if (glm::length(move) > cell * 0.5f) move = glm::normalize(move) * cell * 0.5f;
            v.position += move;
        }
        // Taken again because the vertex has moved since the last gradient.
        const glm::vec3 g = field.Gradient(v.position, cell * 0.25f);
        v.normal = glm::length(g) > 1e-8f ? glm::normalize(g) : glm::vec3(0, 1, 0);
        v.color = Colour(field, v.position, v.normal);
        Bind(field, v.position, blend, v);
    }
    // Horns as they are, on their own joint; the coarser levels take their coarse tubes.
    const bool coarse = cell > finest * 1.5f;
    for (size_t i = 0; i < creature.parts.size(); ++i) {
        const Mesh& horn = coarse ? creature.parts[i].coarseHornMesh : creature.parts[i].hornMesh;
        if (horn.vertices.empty()) continue;
        const glm::vec3 origin = WorldJoint(creature, static_cast<int>(i));
        const uint32_t first = static_cast<uint32_t>(out.vertices.size());
        for (const Vertex& hv : horn.vertices) {
            SkinVertex v;
            // Horn vertices are relative to the part's pivot and get no mirroring here, unlike the
            // blobs.
            v.position = origin + hv.position;
            v.normal = hv.normal;
            v.color = hv.color;
            v.joints = {static_cast<uint16_t>(i), 0, 0, 0};
            v.weights = {1.0f, 0.0f, 0.0f, 0.0f};
            out.vertices.push_back(v);
        }
        for (uint16_t index : horn.indices)
            out.indices.push_back(first + index);
    }
    return out;
}

}  // namespace modelgen
