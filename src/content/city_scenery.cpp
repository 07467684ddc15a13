/*
 * Builds the visible city and its colliders from a parsed CityMap. One root object takes the
 * ground, the boundary walls and then one child object per tile that isn't lawn, with that tile's
 * meshes placed relative to its centre. The tile's kind picks the routine that fills it, and road
 * tiles also ask the map about their neighbours to decide where asphalt and kerbs open. Flat
 * layers are stacked at slightly different heights, and tree variation comes from a hash of the
 * tile coordinates, so the same map gives the same layout each time.
 */
#include "content/city_scenery.hpp"

#include "content/build_helpers.hpp"
#include "content/city_sites.hpp"
#include "content/layers.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/mesh_collider.hpp"
#include "engine/physics/sphere_collider.hpp"

#include <array>
#include <cstdint>
#include <string>

namespace content {
namespace {

using engine::MeshShape;

// Patch scales are metres divided by this, so a 10 m tile gets scale 1 and a 320 m ground gets
// scale 32.
constexpr float kPlaneSize = 10.0f; // a Plane mesh at scale 1
// The order ground 0, pavement or grass 0.01, asphalt 0.02, markings 0.03 must hold: flat surfaces
// at equal height would flicker against each other.
constexpr float kTileLift = 0.01f;  // pavement and lawn patches above the ground
constexpr float kRoadLift = 0.02f;
// Markings are boxes 0.02 thick centred at this height, so they reach from 0.02, the level of the
// asphalt, up to 0.04.
constexpr float kMarkingLift = 0.03f;
constexpr float kGroundMargin = 60.0f; // ground beyond the map's edge, metres
constexpr float kKerbHeight = 0.14f;
constexpr float kKerbWidth = 0.25f;
constexpr float kLampHeight = 5.5f;

// The object must already have a MeshRenderer, because the result of getComponent is used without
// a null check.
void markSmallProp(engine::GameObject& object) {
    object.getComponent<engine::MeshRenderer>()->smallProp = true;
}

// Column comes before row, so column 3 of row 12 gives "Road_3_12".
std::string tileName(const char* what, TileCoord coord) {
    return std::string(what) + "_" + std::to_string(coord.column) + "_" + std::to_string(coord.row);
}

// A flat patch `sizeX` by `sizeZ` metres centred at `centre` (local to the tile's parent).
engine::GameObject& patch(engine::Engine& engine, engine::GameObject& parent, std::string name,
                          const MaterialPtr& material, glm::vec3 centre, float sizeX, float sizeZ,
                          float lift) {
    return makeMesh(engine, parent, std::move(name), MeshShape::Plane, material,
                    centre + glm::vec3(0.0f, lift, 0.0f), {sizeX / kPlaneSize, 1.0f, sizeZ / kPlaneSize});
}

// A small deterministic variation per tile, 0..1.
float tileNoise(TileCoord coord, int salt) {
    // The arithmetic is unsigned so that overflow wraps in a defined way. Different salts give one
    // tile several separate values.
    std::uint32_t h = static_cast<std::uint32_t>(coord.column) * 73856093u ^
                      static_cast<std::uint32_t>(coord.row) * 19349663u ^
                      static_cast<std::uint32_t>(salt) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // Keeps the low 16 bits and divides by their largest value, so both 0 and 1 can occur.
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

// Used for a single build: it holds references to the engine, map, palette and root, all of which
// must outlive it, and keeps no state between tiles beyond them and the tile size.
class SceneryBuilder {
public:
    SceneryBuilder(engine::Engine& engine, const CityMap& map, const Palette& palette,
                   engine::GameObject& root)
        : engine_(engine), map_(map), palette_(palette), root_(root), t_(map.tileSize) {}

    void build() {
        // The ground covers the whole map in the lawn material, which is why lawn tiles add
        // nothing of their own later.
        ground();
        boundaryWalls();
        for (int row = 0; row < map_.rows; ++row) {
            for (int column = 0; column < map_.columns; ++column) {
                tile({column, row});
            }
        }
    }

private:
    void ground() {
        // The margin is added on both sides: a map of 200 m gives a ground of 320 m, reaching 160
        // m from the origin each way.
        const glm::vec2 size = map_.extent() + glm::vec2(2.0f * kGroundMargin);
        auto& ground = patch(engine_, root_, "Ground", palette_.lawn, glm::vec3(0.0f), size.x, size.y, 0.0f);
        // The collider lives on its own object: the plane's scale must not stretch the mesh.
        auto& surface = makeChild(engine_, root_, "GroundCollider");
        const float x = size.x * 0.5f;
        const float z = size.y * 0.5f;
        // The index order makes both triangles face up (+y) by the right-hand rule. Swapping two
        // indices of a triangle would turn it to face down.
        surface.addComponent<engine::MeshCollider>().setMesh(
            {{-x, 0.0f, -z}, {x, 0.0f, -z}, {x, 0.0f, z}, {-x, 0.0f, z}}, {0, 2, 1, 0, 3, 2});
        ground.setLayer(layers::kCity);
        surface.setLayer(layers::kCity);
    }

    void boundaryWalls() {
        const glm::vec2 size = map_.extent();
        auto& walls = makeChild(engine_, root_, "BoundaryWalls");
        walls.setLayer(layers::kCity);
        const float h = kBoundaryWallHeight;
        struct Wall {
            const char* name;
            glm::vec3 centre;
            glm::vec3 size;
        };
        // Each wall is 1 m thick and centred 0.5 m outside the map, so its inner face lies exactly
        // on the edge. The extra 2 m of length closes the corners: for a 200 m map the north wall
        // spans x from -101 to 101, over the ends of the east and west walls.
        const std::array<Wall, 4> list{{
            {"North", {0.0f, h * 0.5f, size.y * 0.5f + 0.5f}, {size.x + 2.0f, h, 1.0f}},
            {"South", {0.0f, h * 0.5f, -size.y * 0.5f - 0.5f}, {size.x + 2.0f, h, 1.0f}},
            {"East", {size.x * 0.5f + 0.5f, h * 0.5f, 0.0f}, {1.0f, h, size.y + 2.0f}},
            {"West", {-size.x * 0.5f - 0.5f, h * 0.5f, 0.0f}, {1.0f, h, size.y + 2.0f}},
        }};
        for (const Wall& wall : list) {
            auto& object = makeChild(engine_, walls, wall.name, wall.centre);
            object.setLayer(layers::kCity);
            addBox(object, wall.size);
        }
    }

    void tile(TileCoord coord) {
        const Tile& tile = map_.at(coord);
        switch (tile.kind) {
        case TileKind::Lawn:
            return;
        case TileKind::Park:
        case TileKind::LitterPark:
            // A litter park gets one tree instead of two.
            park(coord, tile.kind == TileKind::LitterPark ? 1 : 2);
            return;
        case TileKind::Parking:
            parkingLot(coord);
            return;
        case TileKind::Building:
            // Storeys start at 1, so the palette index is one less: a 4-storey building takes
            // entry 3. A Building tile with 0 storeys would turn into a huge index here.
            building(coord, palette_.buildings[static_cast<std::size_t>(tile.storeys - 1)], "Building");
            return;
        case TileKind::School:
            building(coord, palette_.school, "School");
            return;
        case TileKind::PoliceStation:
            policeStation(coord);
            return;
        // Takes Road, Junction, Crossing, WrongParking and ThiefStart. A new tile kind without its
        // own case would also be drawn as a road.
        default:
            road(coord);
            return;
        }
    }

    // The object sits at the tile's centre on the ground, so the routines below can give positions
    // as offsets from that centre.
    engine::GameObject& tileObject(const char* what, TileCoord coord) {
        auto& object = makeChild(engine_, root_, tileName(what, coord), map_.centreOf(coord));
        object.setLayer(layers::kCity);
        return object;
    }

    void road(TileCoord coord) {
        const Tile& tile = map_.at(coord);
        auto& object = tileObject("Road", coord);
        patch(engine_, object, "Pavement", palette_.pavement, glm::vec3(0.0f), t_, t_, kTileLift);
        const float width = t_ * kCarriagewayShare;
        // Width of the pavement strip on each side of the carriageway: 1.5 m for a 10 m tile with
        // a 7 m carriageway.
        const float arm = (t_ - width) * 0.5f;
        // A junction starts as a centre square only. The loop below extends it toward the sides
        // where a road really joins, so a T-junction keeps its pavement on the closed side.
        if (tile.kind == TileKind::Junction) {
            patch(engine_, object, "Carriageway", palette_.asphalt, glm::vec3(0.0f), width, width, kRoadLift);
        } else if (tile.axis == RoadAxis::AlongX) {
            patch(engine_, object, "Carriageway", palette_.asphalt, glm::vec3(0.0f), t_, width, kRoadLift);
        } else {
            patch(engine_, object, "Carriageway", palette_.asphalt, glm::vec3(0.0f), width, t_, kRoadLift);
        }
        for (Direction side : kAllSides) {
            const bool junctionArm = tile.kind == TileKind::Junction && map_.roadsJoin(coord, side);
            if (!junctionArm && !map_.drivewayTo(coord, side)) {
                continue;
            }
            // Distance to the middle of the pavement strip. With a 10 m tile and a 7 m carriageway
            // it is 3.5 + 0.75 = 4.25 m, so the arm fills 3.5 to 5 m and meets the tile's edge.
            const glm::vec3 offset = directionVector(side) * (width * 0.5f + arm * 0.5f);
            const bool eastWest = side == Direction::East || side == Direction::West;
            patch(engine_, object, "Arm", palette_.asphalt, offset, eastWest ? arm : width,
                  eastWest ? width : arm, kRoadLift);
        }
        // Crossings get stripes in place of the centre line. Junctions get neither, and no kerbs,
        // as they have no single axis to lay them along.
        if (tile.kind == TileKind::Crossing) {
            zebra(object, tile.axis);
        } else if (tile.kind != TileKind::Junction) {
            centreLine(object, tile.axis);
        }
        if (tile.kind != TileKind::Junction) {
            kerbs(coord, object, tile.axis);
        }
        // Along a straight street the sum grows by one per tile, so every third tile qualifies.
        // Crossings, wrong-parking spots and the thief start are other kinds and stay without a
        // lamp.
        if (tile.kind == TileKind::Road && (coord.column + coord.row) % 3 == 0) {
            lamp(coord, object, tile.axis);
        }
    }

    // The kerbs between carriageway and pavement on both long sides, open where a driveway joins.
    void kerbs(TileCoord coord, engine::GameObject& road, RoadAxis axis) {
        const float width = t_ * kCarriagewayShare;
        const bool alongX = axis == RoadAxis::AlongX;
        for (Direction side : kAllSides) {
            const glm::vec3 outward = directionVector(side);
            // The long sides are those whose outward vector points across the road: north and
            // south for a road along x. The exact comparison relies on directionVector giving true
            // zeros on the other axes.
            const bool longSide = alongX ? outward.z != 0.0f : outward.x != 0.0f;
            if (!longSide) {
                continue;
            }
            const glm::vec3 edge = outward * (width * 0.5f) + glm::vec3(0.0f, kKerbHeight * 0.5f, 0.0f);
            const glm::vec3 along = alongX ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1);
            const bool open = map_.drivewayTo(coord, side);
            // With a driveway the kerb becomes two end pieces as long as the pavement strip is
            // wide, leaving a gap of one carriageway width, the same width as the driveway arm
            // laid in road().
            const float piece = open ? (t_ - width) * 0.5f : t_;
            const std::array<float, 2> ends =
                open ? std::array<float, 2>{-1.0f, 1.0f} : std::array<float, 2>{0.0f, 0.0f};
            for (std::size_t e = 0; e < (open ? 2u : 1u); ++e) {
                const float end = ends[e];
                // For a 10 m tile and a 7 m carriageway the pieces are 1.5 m long and centred at
                // -4.25 and 4.25 m, leaving 7 m open. Without a driveway `end` is 0 and the one
                // piece is centred on the tile.
                const glm::vec3 centre = edge + along * (end * (t_ - piece) * 0.5f);
                const glm::vec3 size = alongX ? glm::vec3(piece, kKerbHeight, kKerbWidth)
                                              : glm::vec3(kKerbWidth, kKerbHeight, piece);
                makeMesh(engine_, road, "Kerb", MeshShape::Box, palette_.kerb, centre, size);
            }
        }
    }

    // A street lamp on the pavement of a side without a driveway, its head over the carriageway's edge.
    void lamp(TileCoord coord, engine::GameObject& road, RoadAxis axis) {
        // North or east is preferred, and the opposite side is taken when a driveway opens there.
        const Direction side =
            axis == RoadAxis::AlongX
                ? (map_.drivewayTo(coord, Direction::North) ? Direction::South : Direction::North)
                : (map_.drivewayTo(coord, Direction::East) ? Direction::West : Direction::East);
        const glm::vec3 outward = directionVector(side);
        const glm::vec3 foot = outward * (t_ * kCarriagewayShare * 0.5f + 0.5f);
        // The cylinder mesh is 2 units tall at scale 1, so its y scale is half the wanted height.
        // The same holds for tree trunks and the drone pad.
        auto& post =
            makeMesh(engine_, road, "LampPost", MeshShape::Cylinder, palette_.lampPost,
                     foot + glm::vec3(0.0f, kLampHeight * 0.5f, 0.0f), {0.14f, kLampHeight * 0.5f, 0.14f});
        // The head is 1 m long across the road and 0.3 m along it. The absolute value keeps its
        // size positive on the south and west sides too. Its centre lies 0.05 m outside the
        // carriageway's edge, so it reaches 0.45 m over the asphalt.
        auto& head = makeMesh(engine_, road, "LampHead", MeshShape::Box, palette_.lampGlass,
                              foot - outward * 0.45f + glm::vec3(0.0f, kLampHeight, 0.0f),
                              glm::vec3(0.3f, 0.12f, 0.3f) + glm::abs(outward) * 0.7f);
        markSmallProp(post);
        markSmallProp(head);
    }

    // One dash of 0.4 tile per road tile: 4 m long on a 10 m tile, with 6 m between it and the
    // dash of the next tile in line.
    void centreLine(engine::GameObject& road, RoadAxis axis) {
        const glm::vec3 dash = axis == RoadAxis::AlongX ? glm::vec3(t_ * 0.4f, 0.02f, 0.15f)
                                                        : glm::vec3(0.15f, 0.02f, t_ * 0.4f);
        makeMesh(engine_, road, "CentreLine", MeshShape::Box, palette_.laneMarking,
                 {0.0f, kMarkingLift, 0.0f}, dash);
    }

    void zebra(engine::GameObject& road, RoadAxis axis) {
        constexpr int kStripes = 5;
        const float across = t_ * kCarriagewayShare;
        // Stripes and gaps are equally wide, so five stripes and five gaps fill the tile: 1 m each
        // on a 10 m tile.
        const float stripe = t_ / (2.0f * kStripes);
        for (int i = 0; i < kStripes; ++i) {
            // Centres the row on the tile: for 10 m the stripes lie at -4, -2, 0, 2 and 4 m, with
            // half a gap left at either end.
            const float along = (static_cast<float>(i) - (kStripes - 1) * 0.5f) * 2.0f * stripe;
            const bool alongX = axis == RoadAxis::AlongX;
            const glm::vec3 position =
                alongX ? glm::vec3(along, kMarkingLift, 0.0f) : glm::vec3(0.0f, kMarkingLift, along);
            const glm::vec3 size =
                alongX ? glm::vec3(stripe, 0.02f, across) : glm::vec3(across, 0.02f, stripe);
            makeMesh(engine_, road, "Zebra" + std::to_string(i), MeshShape::Box, palette_.laneMarking,
                     position, size);
        }
    }

    void parkingLot(TileCoord coord) {
        auto& object = tileObject("ParkingLot", coord);
        patch(engine_, object, "Pavement", palette_.pavement, glm::vec3(0.0f), t_, t_, kTileLift);
        patch(engine_, object, "Lot", palette_.parkingBay, glm::vec3(0.0f), t_ * 0.9f, t_ * 0.9f, kRoadLift);
        // The bays open toward the driveway; their lines run that way.
        const Direction side = drivewaySide(map_, coord);
        const bool northSouth = side == Direction::North || side == Direction::South;
        // Three lines bound two bays. On a 10 m tile they lie at -3, 0 and 3 m, so each bay is 3 m
        // wide between line centres. Names use i + 1 and run from BayLine0 to BayLine2.
        for (int i = -1; i <= 1; ++i) {
            const float offset = static_cast<float>(i) * t_ * 0.3f;
            const glm::vec3 position =
                northSouth ? glm::vec3(offset, kMarkingLift, 0.0f) : glm::vec3(0.0f, kMarkingLift, offset);
            const glm::vec3 size =
                northSouth ? glm::vec3(0.12f, 0.02f, t_ * 0.55f) : glm::vec3(t_ * 0.55f, 0.02f, 0.12f);
            makeMesh(engine_, object, "BayLine" + std::to_string(i + 1), MeshShape::Box, palette_.laneMarking,
                     position, size);
        }
    }

    void park(TileCoord coord, int trees) {
        auto& object = tileObject("Park", coord);
        patch(engine_, object, "Grass", palette_.park, glm::vec3(0.0f), t_, t_, kTileLift);
        for (int i = 0; i < trees; ++i) {
            // Tree i uses salts 2i and 2i + 1 for its place and 7 + i for its size. These stay
            // distinct for up to three trees; a fourth would use salt 7 for its place, which
            // already sizes the first.
            const float u = tileNoise(coord, 2 * i) - 0.5f;
            const float v = tileNoise(coord, 2 * i + 1) - 0.5f;
            // Trees keep to the tile's edge half, leaving its middle for a litter site.
            const glm::vec3 spot{t_ * (u < 0.0f ? -0.3f : 0.3f), 0.0f, t_ * v * 0.6f};
            // Sizes run from 0.8 to 1.2, giving trunks of 2 to 3 m.
            tree(object, spot, 0.8f + 0.4f * tileNoise(coord, 7 + i), std::to_string(i));
        }
    }

    void tree(engine::GameObject& parent, glm::vec3 spot, float size, const std::string& id) {
        auto& tree = makeChild(engine_, parent, "Tree" + id, spot);
        tree.setLayer(layers::kCity);
        const float trunkHeight = 2.5f * size;
        auto& trunk =
            makeMesh(engine_, tree, "Trunk", MeshShape::Cylinder, palette_.trunk,
                     {0.0f, trunkHeight * 0.5f, 0.0f}, {0.35f * size, trunkHeight * 0.5f, 0.35f * size});
        auto& crown = makeMesh(engine_, tree, "Crown", MeshShape::Sphere, palette_.leaves,
                               {0.0f, trunkHeight + 1.2f * size, 0.0f}, glm::vec3(3.0f * size));
        trunk.setLayer(layers::kCity);
        crown.setLayer(layers::kCity);
        markSmallProp(trunk);
        markSmallProp(crown);
        // The box is given in the trunk's own unscaled units, matching the 2-unit cylinder, so the
        // object's scale brings it to the trunk's real size.
        addBox(trunk, {1.0f, 2.0f, 1.0f});
        crown.addComponent<engine::SphereCollider>();
    }

    // Footprint of a building tile: to the tile's edge where the same building goes on, with a margin
    // toward the street elsewhere, so adjacent tiles of one kind and height read as one block.
    void footprint(TileCoord coord, glm::vec3& centre, glm::vec3& size) const {
        const Tile& tile = map_.at(coord);
        const float margin = t_ * kBuildingMarginShare;
        float west = -t_ * 0.5f + margin;
        float east = t_ * 0.5f - margin;
        float north = t_ * 0.5f - margin;
        float south = -t_ * 0.5f + margin;
        // Kind and storeys must both match. A 3-storey building next to the 3-storey police
        // station therefore keeps its margin, and the two stay separate blocks.
        auto same = [&](Direction side) {
            const Tile& other = map_.at(CityMap::neighbour(coord, side));
            return map_.contains(CityMap::neighbour(coord, side)) && other.kind == tile.kind &&
                   other.storeys == tile.storeys;
        };
        // Both tiles of a matching pair drop the margin on their shared side, so their boxes meet
        // at the tile border without a gap.
        if (same(Direction::West)) {
            west = -t_ * 0.5f;
        }
        if (same(Direction::East)) {
            east = t_ * 0.5f;
        }
        if (same(Direction::North)) {
            north = t_ * 0.5f;
        }
        if (same(Direction::South)) {
            south = -t_ * 0.5f;
        }
        const float height = map_.heightOf(coord);
        // With a neighbour on one side only, the box is no longer centred on the tile: it shifts
        // toward that neighbour by half the margin. Its centre is at half the height, so the base
        // stands on the ground.
        centre = {(west + east) * 0.5f, height * 0.5f, (north + south) * 0.5f};
        size = {east - west, height, north - south};
    }

    engine::GameObject& building(TileCoord coord, const MaterialPtr& walls, const char* what) {
        auto& object = tileObject(what, coord);
        patch(engine_, object, "Pavement", palette_.pavement, glm::vec3(0.0f), t_, t_, kTileLift);
        glm::vec3 centre;
        glm::vec3 size;
        footprint(coord, centre, size);
        auto& block = makeMesh(engine_, object, "Block", MeshShape::Box, walls, centre, size);
        block.setLayer(layers::kCity);
        // A unit box is enough here because the mesh object is scaled to the block's size. Passing
        // `size` would apply the scale twice.
        addBox(block, glm::vec3(1.0f));
        return object;
    }

    void policeStation(TileCoord coord) {
        auto& station = building(coord, palette_.police, "PoliceStation");
        const float roof = map_.heightOf(coord);
        // The pad is a child of the tile object, not of the scaled block, so its position and
        // scale are in metres. At 0.1 m thick and centred 0.05 m above the roof, its underside
        // rests on the roof.
        makeMesh(engine_, station, "DronePad", MeshShape::Cylinder, palette_.dronePad,
                 {0.0f, roof + 0.05f, 0.0f}, {t_ * 0.5f, 0.05f, t_ * 0.5f});
    }

    engine::Engine& engine_;
    const CityMap& map_;
    const Palette& palette_;
    engine::GameObject& root_;
    // Side of a tile in metres, copied from the map at construction; most dimensions above are
    // shares of it.
    float t_;
};

} // namespace

// Each call creates another "City" root and fills it completely before returning it. It doesn't
// look for or remove an earlier one.
engine::GameObject& buildCityScenery(engine::Engine& engine, const CityMap& map, const Palette& palette) {
    auto& root = engine.createObject("City");
    root.setLayer(layers::kCity);
    SceneryBuilder(engine, map, palette, root).build();
    return root;
}

} // namespace content
