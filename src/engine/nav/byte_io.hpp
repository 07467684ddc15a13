/*
 * Turns plain values into bytes and back by shifting, low byte first, so the host's byte order
 * does not matter. Fnv1a folds those bytes into a running hash, ByteWriter appends them to a
 * vector, and ByteReader walks a span in the same order. The wider reads and writes are built from
 * two halves, low half first. Writer and reader only borrow their buffer, which must outlive them.
 */
#pragma once
// Byte-order-independent hashing, writing and reading of plain values (internal to engine_nav).
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

namespace engine::nav::detail {

// FNV-1a, 64 bit: tiny, stable everywhere, fast enough for a bake's input.
class Fnv1a {
public:
    void bytes(std::span<const std::uint8_t> data) {
        for (const std::uint8_t byte : data) {
            state_ = (state_ ^ byte) * 0x100000001b3ull;
        }
    }
    // Feeds 0x01020304 as 04, 03, 02, 01.
    void u32(std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) {
            state_ = (state_ ^ ((value >> shift) & 0xffu)) * 0x100000001b3ull;
        }
    }
    void i32(std::int32_t value) { u32(static_cast<std::uint32_t>(value)); }
    // Hashes the bit pattern, so 0.0 and -0.0 give different hashes although they compare equal.
    void f32(float value) {
        // memcpy rather than std::bit_cast, which Emscripten's libc++ lacks.
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        u32(bits);
    }
    // The length goes first so that "ab" then "c" hashes a different byte sequence from "a" then
    // "bc".
    void text(std::string_view value) {
        u32(static_cast<std::uint32_t>(value.size()));
        bytes({reinterpret_cast<const std::uint8_t*>(value.data()), value.size()});
    }
    std::uint64_t value() const { return state_; }

private:
    std::uint64_t state_ = 0xcbf29ce484222325ull;
};

// Appends little-endian values.
class ByteWriter {
public:
    explicit ByteWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    void u16(std::uint16_t value) {
        out_.push_back(static_cast<std::uint8_t>(value));
        out_.push_back(static_cast<std::uint8_t>(value >> 8));
    }
    void u32(std::uint32_t value) {
        u16(static_cast<std::uint16_t>(value));
        u16(static_cast<std::uint16_t>(value >> 16));
    }
    void u64(std::uint64_t value) {
        u32(static_cast<std::uint32_t>(value));
        u32(static_cast<std::uint32_t>(value >> 32));
    }
    // The data must not point into the output vector, because the resize may move its storage
    // before the copy.
    void bytes(std::span<const std::uint8_t> data) {
        // An empty span may hold a null pointer, which memcpy must not be given even for zero
        // bytes.
        if (data.empty()) {
            return;
        }
        const std::size_t offset = out_.size();
        out_.resize(offset + data.size());
        std::memcpy(out_.data() + offset, data.data(), data.size());
    }

private:
    std::vector<std::uint8_t>& out_;
};

// Reads little-endian values; once a read runs past the end every later read fails too.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> data) : data_(data) {}
    bool u16(std::uint16_t& value) {
        std::span<const std::uint8_t> raw;
        if (!take(2, raw)) {
            return false;
        }
        value = static_cast<std::uint16_t>(raw[0] | (raw[1] << 8));
        return true;
    }
    // The value is written only on success, but a failed read may already have consumed the low
    // half; failed_ then stops later reads from resuming in the middle of a value.
    bool u32(std::uint32_t& value) {
        std::uint16_t low = 0;
        std::uint16_t high = 0;
        if (!u16(low) || !u16(high)) {
            return false;
        }
        value = low | (static_cast<std::uint32_t>(high) << 16);
        return true;
    }
    bool u64(std::uint64_t& value) {
        std::uint32_t low = 0;
        std::uint32_t high = 0;
        if (!u32(low) || !u32(high)) {
            return false;
        }
        value = low | (static_cast<std::uint64_t>(high) << 32);
        return true;
    }
    bool take(std::size_t count, std::span<const std::uint8_t>& out) {
        // offset_ never exceeds the size, so the subtraction cannot wrap, whereas offset_ + count
        // could for a huge count.
        if (failed_ || data_.size() - offset_ < count) {
            failed_ = true;
            return false;
        }
        out = data_.subspan(offset_, count);
        offset_ += count;
        return true;
    }
    std::span<const std::uint8_t> rest() const { return data_.subspan(offset_); }
    // Looks at the offset alone, so check the read results as well: u32 on two remaining bytes
    // fails, yet leaves the reader at the end.
    bool atEnd() const { return offset_ == data_.size(); }

private:
    std::span<const std::uint8_t> data_;
    std::size_t offset_ = 0;
    bool failed_ = false;
};

} // namespace engine::nav::detail
