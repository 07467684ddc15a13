#pragma once
// A small tmpfs (4 MiB) mounted for a test and filled up; clear() frees the space again. Needs root.
#include <cstdint>
#include <filesystem>
#include <string>

namespace reliability {

class FullDisk {
public:
    explicit FullDisk(const std::filesystem::path& mountPoint);
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    ~FullDisk();

    // Writes until the disk refuses another byte.
    void fill();
    // After fill(): frees `bytes` again, room for a small file but not for everything a store needs.
    void leaveFree(std::uintmax_t bytes);
    void clear();
    bool mounted() const { return mounted_; }
    const std::string& failure() const { return failure_; }

private:
    std::filesystem::path filler() const { return mountPoint_ / "filler"; }

    std::filesystem::path mountPoint_;
    bool mounted_ = false;
    std::string failure_;
};

} // namespace reliability
