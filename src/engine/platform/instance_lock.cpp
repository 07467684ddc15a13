#include "engine/platform/instance_lock.hpp"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace engine::platform {
namespace {

std::string readProcessId(int descriptor) {
    std::array<char, 32> text{};
    const ssize_t size = ::pread(descriptor, text.data(), text.size() - 1, 0);
    std::string id(text.data(), size > 0 ? static_cast<std::size_t>(size) : 0);
    while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) {
        id.pop_back();
    }
    return id.find_first_not_of("0123456789") == std::string::npos ? id : std::string();
}

} // namespace

InstanceLock InstanceLock::acquire(const std::filesystem::path& directory) {
    const std::filesystem::path file = directory / kFileName;
    // No O_TRUNC: a second instance must not change the file the first one holds.
    const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (descriptor < 0) {
        return InstanceLock(-1, Outcome::Unavailable,
                            "cannot create " + file.string() + ": " + std::strerror(errno));
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK) {
            std::string holder = readProcessId(descriptor);
            ::close(descriptor);
            return InstanceLock(-1, Outcome::HeldElsewhere, std::move(holder));
        }
        ::close(descriptor);
        return InstanceLock(-1, Outcome::Unavailable,
                            "cannot lock " + file.string() + ": " + std::strerror(error));
    }
    // Only the holder writes its id; a full disk leaves the file empty, which is fine.
    const std::string id = std::to_string(::getpid()) + "\n";
    if (::ftruncate(descriptor, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(descriptor, id.data(), id.size(), 0);
    }
    return InstanceLock(descriptor, Outcome::Acquired, {});
}

InstanceLock::InstanceLock(int descriptor, Outcome outcome, std::string detail)
    : descriptor_(descriptor), outcome_(outcome), detail_(std::move(detail)) {}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), outcome_(other.outcome_),
      detail_(std::move(other.detail_)) {}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
    if (this != &other) {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
        descriptor_ = std::exchange(other.descriptor_, -1);
        outcome_ = other.outcome_;
        detail_ = std::move(other.detail_);
    }
    return *this;
}

InstanceLock::~InstanceLock() {
    // Closing the last descriptor releases the lock; the file stays for the next run.
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

} // namespace engine::platform
