/*
 * Turns the tile map into a road graph in one pass over the tiles and passes that graph on to get
 * lanes. Each tile is tried both as the start of a street and as a junction touching another
 * junction. Nodes are made when a street first needs them, so a junction without any street adds
 * none.
 */
#include "content/city_lanes.hpp"

#include "content/city_scenery.hpp"

#include <glm/geometric.hpp>
#include <map>
#include <vector>

namespace content {
namespace {

// Serves for a single build(), which moves the graph out. It keeps a reference to the map, which
// must outlive it.
class GraphBuilder {
public:
    explicit GraphBuilder(const CityMap& map) : map_(map) {
        graph_.roadWidth = map.tileSize * kCarriagewayShare;
        graph_.speedLimit = kStreetSpeed;
        graph_.junctionSpeed = kJunctionSpeed;
    }

    traffic::RoadGraph build() {
        for (int row = 0; row < map_.rows; ++row) {
            for (int column = 0; column < map_.columns; ++column) {
                const TileCoord coord{column, row};
                stretchFrom(coord);
                junctionNeighbours(coord);
            }
        }
        return std::move(graph_);
    }

private:
    // Gives a tile one node however many streets meet there. The key is the tile's index, so
    // column 3 of row 2 in a map 10 wide is 23. The new node's index is the size before the push,
    // which keeps it in step with the position added.
    int node(TileCoord coord) {
        const int key = coord.row * map_.columns + coord.column;
        auto [entry, added] = nodes_.try_emplace(key, static_cast<int>(graph_.nodes.size()));
        if (added) {
            graph_.nodes.push_back(map_.centreOf(coord));
        }
        return entry->second;
    }

    bool isJunction(TileCoord coord) const { return map_.at(coord).kind == TileKind::Junction; }

    // A run of road tiles along one axis, starting where the tile behind does not continue it.
    void stretchFrom(TileCoord first) {
        const Tile& tile = map_.at(first);
        if (!map_.isRoad(first) || tile.kind == TileKind::Junction) {
            return;
        }
        // Runs are followed from their west or north end.
        const Direction back = tile.axis == RoadAxis::AlongX ? Direction::West : Direction::North;
        const Direction ahead = opposite(back);
        const TileCoord before = CityMap::neighbour(first, back);
        const bool startsAtJunction = map_.roadsJoin(first, back);
        // A plain road tile behind means that the run began earlier and is added from there, so
        // each run gives one street.
        if (startsAtJunction && !isJunction(before)) {
            return;
        }
        std::vector<TileCoord> tiles{first};
        // Stops before a junction, which becomes the end node instead of a tile of the run. In
        // "+--x+" the run holds columns 1 to 3 and the street joins the junctions in columns 0 and
        // 4.
        while (map_.roadsJoin(tiles.back(), ahead) && !isJunction(CityMap::neighbour(tiles.back(), ahead))) {
            tiles.push_back(CityMap::neighbour(tiles.back(), ahead));
        }
        const TileCoord last = tiles.back();
        const bool endsAtJunction = map_.roadsJoin(last, ahead);
        // Its two ends would be the same node, giving a street of no length.
        if (!startsAtJunction && !endsAtJunction && tiles.size() == 1) {
            return; // a lone road tile leads nowhere
        }
        const int from = node(startsAtJunction ? before : first);
        const int to = node(endsAtJunction ? CityMap::neighbour(last, ahead) : last);
        const int street = static_cast<int>(graph_.streets.size());
        graph_.streets.push_back({from, to});
        const glm::vec3 origin = graph_.nodes[static_cast<std::size_t>(from)];
        for (const TileCoord coord : tiles) {
            const Tile& here = map_.at(coord);
            if (here.kind != TileKind::Crossing) {
                continue;
            }
            // The distance runs from the street's first node to the middle of the crossing: in
            // "+--x+" with 10 m tiles the crossing lies 30 m along and is 10 m long.
            graph_.crossings.push_back({street, glm::length(map_.centreOf(coord) - origin), map_.tileSize,
                                        here.schoolCrossing ? kSchoolCrossingSpeed : kCrossingSpeed});
        }
    }

    // Two junctions side by side are joined by a street of their own.
    void junctionNeighbours(TileCoord coord) {
        if (!isJunction(coord)) {
            return;
        }
        // Looking only east and south finds each pair once, from its west or north member.
        for (Direction side : {Direction::East, Direction::South}) {
            const TileCoord other = CityMap::neighbour(coord, side);
            if (isJunction(other) && map_.roadsJoin(coord, side)) {
                graph_.streets.push_back({node(coord), node(other)});
            }
        }
    }

    const CityMap& map_;
    traffic::RoadGraph graph_;
    std::map<int, int> nodes_; // tile key to node index
};

} // namespace

traffic::RoadGraph roadGraphOf(const CityMap& map) {
    return GraphBuilder(map).build();
}

traffic::LaneNetwork cityLanes(const CityMap& map, std::string* error) {
    return traffic::roadLaneNetwork(roadGraphOf(map), error);
}

} // namespace content
