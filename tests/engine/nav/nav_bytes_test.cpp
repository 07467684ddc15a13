/*
 * Covers the saved form of a nav mesh and the hash that identifies a bake's input. A mesh is baked
 * and serialized before each NavBytes test, then either loaded back and queried side by side with
 * the original, or damaged and expected to be refused. The helpers repeat enough of the byte
 * layout to damage chosen fields and then repair the checksum, so that the checks behind it are
 * reached. The hash tests need no bake: they change one input at a time and compare values.
 */
#include "engine/nav/nav_fixtures.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace engine::nav {
namespace {

// Every query result of the strips fixture that the round trip must keep, as plain numbers.
std::vector<float> queryResults(const NavMesh& mesh) {
    std::vector<float> out;
    const glm::vec3 points[] = {{5, 0, 5}, {25, 0, 5}, {15, 0, 10}, {15, 0, 25}, {-3, 0, -3}, {33, 1, 28}};
    // Bit n of a mask admits area n, so the masks run from everything, through Walkable alone and
    // Walkable with Road, to Grass alone.
    const int masks[] = {kAllAreas, 1 << 0, (1 << 0) | (1 << testing::kRoadArea), 1 << testing::kGrassArea};
    NavPath path;
    for (const int mask : masks) {
        for (const glm::vec3& a : points) {
            // Zeroed so that a failed sample still adds defined numbers to the list.
            glm::vec3 hit{};
            out.push_back(mesh.samplePosition(a, 8, mask, hit) ? 1.0f : 0.0f);
            out.insert(out.end(), {hit.x, hit.y, hit.z});
            for (const glm::vec3& b : points) {
                out.push_back(mesh.calculatePath(a, b, mask, path) ? 1.0f : 0.0f);
                // Status and corners are recorded for failed paths as well, so both meshes have to
                // fail in the same way.
                out.push_back(static_cast<float>(path.status));
                for (const glm::vec3& corner : path.corners()) {
                    out.insert(out.end(), {corner.x, corner.y, corner.z});
                }
            }
        }
    }
    return out;
}

// The same checksum the format uses, so that a test can damage the data behind it.
std::uint64_t fnv1a(const std::uint8_t* data, std::size_t size) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (std::size_t i = 0; i < size; ++i) {
        // The xor comes before the multiply, which is what makes this FNV-1a; the product wraps
        // modulo 2^64.
        hash = (hash ^ data[i]) * 0x100000001b3ull;
    }
    return hash;
}

// The version starts at byte 4 and the checksum fills bytes 8 to 15. The checksum covers what
// follows the header, not the header itself.
constexpr std::size_t kHeaderSize = 16; // magic, version, checksum

void rewriteChecksum(std::vector<std::uint8_t>& bytes) {
    // Needs at least a full header, since a shorter buffer would wrap the unsigned size.
    const std::uint64_t sum = fnv1a(bytes.data() + kHeaderSize, bytes.size() - kHeaderSize);
    for (int i = 0; i < 8; ++i) {
        // Stored lowest byte first, whatever the byte order of the machine.
        bytes[8 + i] = static_cast<std::uint8_t>(sum >> (8 * i));
    }
}

std::size_t tileOffset(const std::vector<std::uint8_t>& bytes) {
    std::size_t offset = kHeaderSize;
    for (int area = 0; area < kMaxAreas; ++area) {
        // Each area name is a two-byte length, low byte first, followed by its characters: "Road"
        // takes 6 bytes and an unnamed area 2.
        offset += 2 + (bytes[offset] | (bytes[offset + 1] << 8));
    }
    // Four more bytes stand between the names and the tile.
    return offset + 4;
}

class NavBytes : public ::testing::Test {
protected:
    void SetUp() override {
        mesh_ = testing::bakeOrFail(testing::stripsFixture());
        // A fatal failure in SetUp keeps the test body from running, so tests may dereference
        // mesh_ freely.
        ASSERT_TRUE(mesh_);
        bytes_ = mesh_->serialize();
    }
    std::optional<NavMesh> mesh_;
    std::vector<std::uint8_t> bytes_;
};

TEST_F(NavBytes, RoundTripGivesTheSameQueryResults) {
    std::string error;
    const auto loaded = NavMesh::fromBytes(bytes_, &error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->areas(), mesh_->areas());
    EXPECT_EQ(loaded->areaFromName("Grass"), testing::kGrassArea);
    EXPECT_EQ(loaded->polygonCount(), mesh_->polygonCount());
    // Floats are compared exactly, because loading should restore the same data and not an
    // approximation.
    EXPECT_EQ(queryResults(*loaded), queryResults(*mesh_));
    EXPECT_EQ(loaded->serialize(), bytes_);
}

TEST_F(NavBytes, RejectsDamagedData) {
    // Measured on the intact bytes and passed in, since the capture-free lambdas cannot see it.
    const std::size_t tile = tileOffset(bytes_);
    const struct {
        const char* what;
        void (*damage)(std::vector<std::uint8_t>&, std::size_t tile);
        const char* reason;
    } cases[] = {
        {"empty", [](auto& b, std::size_t) { b.clear(); }, "too short"},
        {"header only", [](auto& b, std::size_t) { b.resize(kHeaderSize); }, "checksum"},
        {"last byte missing", [](auto& b, std::size_t) { b.pop_back(); }, "checksum"},
        {"a byte too many", [](auto& b, std::size_t) { b.push_back(0); }, "checksum"},
        {"other magic", [](auto& b, std::size_t) { b[0] = 'X'; }, "not nav mesh data"},
        {"other version", [](auto& b, std::size_t) { b[4] += 1; }, "format version"},
        {"flipped bit in the tile", [](auto& b, std::size_t t) { b[t + 100] ^= 0x10; }, "checksum"},
        {"truncated, checksum redone",
         [](auto& b, std::size_t) {
             // Without the new checksum this would stop at the checksum test, like the missing
             // last byte above.
             b.resize(b.size() - 8);
             rewriteChecksum(b);
         },
         "truncated"},
        {"polygon count grown, checksum redone",
         [](auto& b, std::size_t t) {
             // Six four-byte fields come before the count, hence offset 24.
             b[t + 24] += 1; // dtMeshHeader::polyCount
             rewriteChecksum(b);
         },
         "does not match"},
        {"tile magic changed, checksum redone",
         [](auto& b, std::size_t t) {
             b[t] ^= 0xff;
             rewriteChecksum(b);
         },
         "not Detour data"},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> bytes = bytes_;
        c.damage(bytes, tile);
        std::string error;
        EXPECT_FALSE(NavMesh::fromBytes(bytes, &error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
    EXPECT_FALSE(NavMesh::fromBytes({}, nullptr));
}

TEST(NavBakeHash, StableAndSensitiveToEveryInput) {
    const NavMeshGeometry geometry = testing::stripsFixture();
    const BuildSettings settings;
    const std::uint64_t base = hashBakeInput(geometry, settings);
    // Everything is built a second time, so the hash has to depend on content and not on
    // addresses.
    EXPECT_EQ(hashBakeInput(testing::stripsFixture(), BuildSettings{}), base);

    const struct {
        const char* what;
        // Swapping two indices keeps the same corners but reverses the winding, and that must
        // count as a change too.
        void (*change)(NavMeshGeometry&, BuildSettings&);
    } cases[] = {
        {"vertex moved", [](NavMeshGeometry& g, BuildSettings&) { g.vertices[3].y += 0.001f; }},
        {"triangle area", [](NavMeshGeometry& g, BuildSettings&) { g.areas[0] = 5; }},
        {"indices", [](NavMeshGeometry& g, BuildSettings&) { std::swap(g.indices[0], g.indices[1]); }},
        {"area name", [](NavMeshGeometry& g, BuildSettings&) { g.names.add("Park", 7); }},
        {"blocked box",
         [](NavMeshGeometry& g, BuildSettings&) {
             g.blockedBoxes.push_back({{0, 0, 0}, {1, 1, 1}});
         }},
        {"cell size", [](NavMeshGeometry&, BuildSettings& s) { s.cellSize = 0.31f; }},
        {"agent radius", [](NavMeshGeometry&, BuildSettings& s) { s.agentRadius = 0.9f; }},
        {"detail error", [](NavMeshGeometry&, BuildSettings& s) { s.detailMaxError = 0.3f; }},
        {"partition", [](NavMeshGeometry&, BuildSettings& s) { s.partition = Partition::Monotone; }},
    };
    for (const auto& c : cases) {
        NavMeshGeometry g = geometry;
        BuildSettings s = settings;
        c.change(g, s);
        EXPECT_NE(hashBakeInput(g, s), base) << c.what;
    }
}

TEST(NavBakeHash, SameValueOnEveryMachine) {
    // A cache key must not depend on the compiler, the standard library or the byte order. Update this
    // value only when the data format or the default settings change on purpose.
    NavMeshGeometry geometry;
    // One triangle with coordinates of 0 and 1 keeps the expected value independent of the shared
    // fixtures.
    geometry.addTriangle({0, 0, 0}, {1, 0, 0}, {0, 0, 1}, 0);
    EXPECT_EQ(hashBakeInput(geometry, BuildSettings{}), 0x5198a278942aad9eull);
}

} // namespace
} // namespace engine::nav
