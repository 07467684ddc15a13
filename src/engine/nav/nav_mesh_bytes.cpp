/*
 * Turns a NavMesh into one flat byte buffer and back. The buffer holds a header, one
 * length-prefixed name per area number, then the size and bytes of the Detour tile. Reading
 * follows the order of writing, and each stage has to pass before the next starts: header,
 * checksum, names, tile counts and size, and last the copy that Impl::create turns into a mesh. A
 * layout change has to be made in both directions.
 */
#include "engine/nav/byte_io.hpp"
#include "engine/nav/nav_format.hpp"
#include "engine/nav/nav_mesh.hpp"
#include "engine/nav/nav_mesh_impl.hpp"

#include <DetourCommon.h>
#include <algorithm>
#include <cstring>

namespace engine::nav {
namespace {

// Magic, 4 bytes of version and 8 of checksum. The checksum covers what follows the header, and
// its own field is the header's last 8 bytes.
constexpr std::size_t kHeaderSize = sizeof(detail::kMagic) + 4 + 8;

// The tile size implied by its header counts, laid out as dtCreateNavMeshData does.
long long expectedTileSize(const dtMeshHeader& h) {
    // Rounds up to a multiple of 4: 5 bytes become 8, and 8 stay 8. The sums use 64 bits so that
    // huge counts in a damaged header do not overflow an int.
    const auto aligned = [](long long bytes) { return (bytes + 3) & ~3ll; };
    return aligned(sizeof(dtMeshHeader)) + aligned(12ll * h.vertCount) +
           aligned(static_cast<long long>(sizeof(dtPoly)) * h.polyCount) +
           aligned(static_cast<long long>(sizeof(dtLink)) * h.maxLinkCount) +
           aligned(static_cast<long long>(sizeof(dtPolyDetail)) * h.detailMeshCount) +
           aligned(12ll * h.detailVertCount) + aligned(4ll * h.detailTriCount) +
           aligned(static_cast<long long>(sizeof(dtBVNode)) * h.bvNodeCount) +
           aligned(static_cast<long long>(sizeof(dtOffMeshConnection)) * h.offMeshConCount);
}

bool checkTile(std::span<const std::uint8_t> tile, std::string& error) {
    dtMeshHeader header{};
    if (tile.size() < sizeof(header)) {
        error = "tile is truncated";
        return false;
    }
    // Copied out because the tile starts wherever the names end, which need not be aligned for
    // dtMeshHeader.
    std::memcpy(&header, tile.data(), sizeof(header));
    if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION) {
        error = "tile is not Detour data of this version";
        return false;
    }
    const int counts[] = {header.polyCount,       header.vertCount,       header.maxLinkCount,
                          header.detailMeshCount, header.detailVertCount, header.detailTriCount,
                          header.bvNodeCount,     header.offMeshConCount};
    // Has to come before the size sum, where a negative count could cancel a positive one and
    // still give a matching total.
    for (const int count : counts) {
        if (count < 0) {
            error = "tile header is damaged";
            return false;
        }
    }
    if (expectedTileSize(header) != static_cast<long long>(tile.size())) {
        error = "tile size does not match its header";
        return false;
    }
    return true;
}

std::optional<NavMesh> failed(std::string* out, const std::string& reason) {
    if (out != nullptr) {
        *out = "nav mesh data rejected: " + reason;
    }
    return std::nullopt;
}

} // namespace

std::vector<std::uint8_t> NavMesh::serialize() const {
    const dtNavMesh& mesh = *impl_->mesh;
    const dtMeshTile* tile = mesh.getTile(0);

    std::vector<std::uint8_t> out;
    detail::ByteWriter writer(out);
    writer.bytes(detail::kMagic);
    writer.u32(detail::kFormatVersion);
    // Holds the place of the checksum, which can only be computed once the rest is written.
    writer.u64(0);
    for (int area = 0; area < kMaxAreas; ++area) {
        const std::string_view name = impl_->areas.nameOf(area);
        writer.u16(static_cast<std::uint16_t>(name.size()));
        writer.bytes({reinterpret_cast<const std::uint8_t*>(name.data()), name.size()});
    }
    writer.u32(static_cast<std::uint32_t>(tile->dataSize));
    writer.bytes({tile->data, static_cast<std::size_t>(tile->dataSize)});

    detail::Fnv1a checksum;
    checksum.bytes(std::span<const std::uint8_t>(out).subspan(kHeaderSize));
    std::vector<std::uint8_t> checksumBytes;
    detail::ByteWriter(checksumBytes).u64(checksum.value());
    std::copy(checksumBytes.begin(), checksumBytes.end(), out.begin() + kHeaderSize - 8);
    return out;
}

std::optional<NavMesh> NavMesh::fromBytes(std::span<const std::uint8_t> bytes, std::string* error) {
    detail::ByteReader reader(bytes);
    std::span<const std::uint8_t> magic;
    std::uint32_t version = 0;
    std::uint64_t checksum = 0;
    if (!reader.take(sizeof(detail::kMagic), magic) || !reader.u32(version) || !reader.u64(checksum)) {
        return failed(error, "too short");
    }
    if (std::memcmp(magic.data(), detail::kMagic, sizeof(detail::kMagic)) != 0) {
        return failed(error, "not nav mesh data");
    }
    // Tested before the checksum, so that data of another format version is reported as such.
    if (version != detail::kFormatVersion) {
        return failed(error, "format version " + std::to_string(version) + ", expected " +
                                 std::to_string(detail::kFormatVersion));
    }
    detail::Fnv1a actual;
    actual.bytes(reader.rest());
    if (actual.value() != checksum) {
        return failed(error, "checksum mismatch");
    }

    NavAreas areas;
    for (int area = 0; area < kMaxAreas; ++area) {
        std::uint16_t length = 0;
        std::span<const std::uint8_t> name;
        if (!reader.u16(length) || !reader.take(length, name)) {
            return failed(error, "area names are truncated");
        }
        const std::string_view text(reinterpret_cast<const char*>(name.data()), name.size());
        // An empty name, or one that the new NavAreas already holds under this number, needs no
        // add. Any other name has to be accepted by add, or the load fails.
        if (!text.empty() && text != areas.nameOf(area) && !areas.add(text, area)) {
            return failed(error, "area names are inconsistent");
        }
    }
    std::uint32_t tileSize = 0;
    std::span<const std::uint8_t> tileBytes;
    if (!reader.u32(tileSize) || !reader.take(tileSize, tileBytes) || !reader.atEnd()) {
        return failed(error, "tile is truncated");
    }
    std::string reason;
    if (!checkTile(tileBytes, reason)) {
        return failed(error, reason);
    }

    detail::TileData tile;
    // Allocated with dtAlloc because dtCreateNavMeshData does the same for baked tiles, so one
    // deleter in TileData fits both.
    tile.bytes.reset(static_cast<unsigned char*>(dtAlloc(tileSize, DT_ALLOC_PERM)));
    if (!tile.bytes) {
        return failed(error, "out of memory");
    }
    std::memcpy(tile.bytes.get(), tileBytes.data(), tileSize);
    tile.size = static_cast<int>(tileSize);
    std::unique_ptr<Impl> impl = Impl::create(tile, areas, reason);
    if (!impl) {
        return failed(error, reason);
    }
    return NavMesh(std::move(impl));
}

} // namespace engine::nav
