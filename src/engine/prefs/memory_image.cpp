/*
 * Builds a database image in memory from a store file and its WAL, and reads the values out of it.
 * readInMemory loads both files whole, applyWal replays the committed frames, and the result goes
 * to Connection::openImage. The headers' own numbers are read as big-endian; only the words fed to
 * the checksum follow the byte order that the magic number selects.
 */
#include "engine/prefs/memory_image.hpp"

#include <cstdint>
#include <fstream>
#include <system_error>

namespace engine::prefs {
namespace {

constexpr std::size_t kWalHeaderSize = 32;
// A frame header holds the page number at byte 0, the page count after a commit at 4, the salts at
// 8 and the checksum at 16; the page's bytes follow it.
constexpr std::size_t kFrameHeaderSize = 24;
constexpr std::uint32_t kWalMagicLittleEndian = 0x377f0682;
constexpr std::uint32_t kWalMagicBigEndian = 0x377f0683;
// Past this a store is not the game's; reading it whole into memory would be the fault.
constexpr std::uintmax_t kLargestReadInMemory = 64u << 20;

std::uint32_t bigEndian(const std::string& bytes, std::size_t at) {
    // Going through unsigned char keeps bytes of 0x80 and above from being sign-extended. The
    // bytes 00 00 10 00 give 4096.
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
}

std::uint32_t littleEndian(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
}

// SQLite's running WAL checksum over [at, at + size), continued from `sums`.
void addToChecksum(const std::string& bytes, std::size_t at, std::size_t size, bool big,
                   std::uint32_t (&sums)[2]) {
    for (std::size_t i = at; i + 8 <= at + size; i += 8) {
        const std::uint32_t first = big ? bigEndian(bytes, i) : littleEndian(bytes, i);
        const std::uint32_t second = big ? bigEndian(bytes, i + 4) : littleEndian(bytes, i + 4);
        // The order matters, since the second sum uses the first one already updated: from {0, 0},
        // the words 1 and 2 give {1, 3}, and then 3 and 4 give {7, 14}. Overflow wraps modulo
        // 2^32, as the format expects.
        sums[0] += first + sums[1];
        sums[1] += second + sums[0];
    }
}

bool readWhole(const std::filesystem::path& file, std::string& bytes, std::string& failure) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) {
        failure = "cannot read " + file.string() + ": " + error.message();
        return false;
    }
    if (size > kLargestReadInMemory) {
        failure = file.string() + " is too large to read into memory";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    bytes.resize(static_cast<std::size_t>(size));
    // A failed open leaves the stream in a failed state, so this one test covers opening and
    // reading. An empty file asks for zero bytes and passes.
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        failure = "cannot read " + file.string();
        return false;
    }
    return true;
}

} // namespace

std::string applyWal(std::string main, const std::string& wal) {
    if (wal.size() < kWalHeaderSize) {
        return main;
    }
    const std::uint32_t magic = bigEndian(wal, 0);
    if (magic != kWalMagicLittleEndian && magic != kWalMagicBigEndian) {
        return main;
    }
    const bool big = magic == kWalMagicBigEndian;
    const std::size_t pageSize = bigEndian(wal, 8);
    // A power of two shares no bit with the number below it: 4096 & 4095 is 0, while 5000 is in
    // range but fails this test.
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) {
        return main;
    }
    std::uint32_t sums[2] = {0, 0};
    // The header's checksum covers its first 24 bytes. `sums` is not reset afterwards, because
    // each frame's checksum continues from the one before it.
    addToChecksum(wal, 0, 24, big, sums);
    if (sums[0] != bigEndian(wal, 24) || sums[1] != bigEndian(wal, 28)) {
        return main;
    }
    std::string image = std::move(main);
    std::string pending = image; // the image with the frames of the open transaction applied
    // A frame cut short at the end of the file is not read. With 4096-byte pages the frames start
    // at 32, 4152, 8272 and so on.
    for (std::size_t at = kWalHeaderSize; at + kFrameHeaderSize + pageSize <= wal.size();
         at += kFrameHeaderSize + pageSize) {
        const bool sameSalts = wal.compare(at + 8, 8, wal, 16, 8) == 0;
        // The checksum takes in the page number, the commit size and the page's bytes, but neither
        // the salts nor the stored checksum itself.
        addToChecksum(wal, at, 8, big, sums);
        addToChecksum(wal, at + kFrameHeaderSize, pageSize, big, sums);
        if (!sameSalts || sums[0] != bigEndian(wal, at + 16) || sums[1] != bigEndian(wal, at + 20)) {
            // Frames left from an earlier use of the WAL carry other salts. As the checksums form
            // a chain, nothing after the first mismatch can be relied on either.
            break;
        }
        const std::size_t page = bigEndian(wal, at);
        if (page == 0) {
            break;
        }
        // Pages are numbered from 1, so page 3 of 4096 bytes starts at 8192; page 0 was turned
        // away above because the subtraction would wrap.
        const std::size_t offset = (page - 1) * pageSize;
        if (pending.size() < offset + pageSize) {
            pending.resize(offset + pageSize);
        }
        pending.replace(offset, pageSize, wal, at + kFrameHeaderSize, pageSize);
        // Only a transaction's last frame has a non-zero count here. It is the database's size in
        // pages, so the resize may also shrink the image. Frames after the last commit stay in
        // `pending` and are dropped.
        if (const std::size_t pagesAfterCommit = bigEndian(wal, at + 4); pagesAfterCommit != 0) {
            pending.resize(pagesAfterCommit * pageSize);
            image = pending;
        }
    }
    return image;
}

Status readInMemory(const std::filesystem::path& file, Values& values) {
    std::string main;
    std::string failure;
    if (!readWhole(file, main, failure)) {
        return {SQLITE_CANTOPEN, failure};
    }
    std::filesystem::path walFile = file;
    walFile += "-wal";
    std::string wal;
    std::error_code error;
    // A store without a WAL is normal: `wal` stays empty and applyWal returns the main file's
    // bytes unchanged.
    if (std::filesystem::is_regular_file(walFile, error) && !readWhole(walFile, wal, failure)) {
        return {SQLITE_CANTOPEN, failure};
    }
    Status status;
    const std::unique_ptr<Connection> connection =
        Connection::openImage(applyWal(std::move(main), wal), status);
    if (!connection) {
        return status;
    }
    return connection->readAll(values);
}

} // namespace engine::prefs
