/*
 * Mounts a 4 MiB tmpfs, fills it through a single filler file and gives space back by shrinking or
 * removing that file. mounted_ keeps the mount's outcome and decides whether the destructor
 * unmounts.
 */
#include "full_disk.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace reliability {

FullDisk::FullDisk(const std::filesystem::path& mountPoint) : mountPoint_(mountPoint) {
    std::filesystem::create_directories(mountPoint_);
    mounted_ = ::mount("tmpfs", mountPoint_.c_str(), "tmpfs", 0, "size=4m") == 0;
    if (!mounted_) {
        failure_ = std::string("mount failed: ") + std::strerror(errno);
    }
}

FullDisk::~FullDisk() {
    if (mounted_) {
        ::umount2(mountPoint_.c_str(), MNT_DETACH);
    }
}

void FullDisk::fill() {
    const int file = ::open(filler().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const std::string block(4096, 'x');
    while (file >= 0 && ::write(file, block.data(), block.size()) > 0) {
    }
    // The last partial block may still fit byte by byte.
    while (file >= 0 && ::write(file, "x", 1) > 0) {
    }
    ::close(file);
}

void FullDisk::leaveFree(std::uintmax_t bytes) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(filler(), error);
    // Whole pages: tmpfs frees nothing of a page the file still reaches into.
    constexpr std::uintmax_t page = 4096;
    // With a filler of 4194304 bytes, asking for 32768 leaves 4161536, exactly 1016 pages; asking
    // for 100 rounds down to 4190208 and frees a whole page.
    std::filesystem::resize_file(filler(), size > bytes ? (size - bytes) / page * page : 0, error);
}

void FullDisk::clear() {
    std::error_code error;
    std::filesystem::remove(filler(), error);
}

} // namespace reliability
