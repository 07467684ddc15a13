/*
 * Reads the bound frame buffer back, turns the rows over, encodes them as a PNG in memory and
 * hands the finished bytes to the file writer in one call. A failed encode therefore returns
 * before the file writer is reached. Each failure found here gives false and a reason in the error
 * string.
 */
#include "engine/render/screenshot.hpp"

#include "engine/platform/safe_file_write.hpp"

#include <algorithm>
#include <epoxy/gl.h>
#include <stb/stb_image_write.h>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace engine::render {
bool writeScreenshot(const std::filesystem::path& file, int width, int height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "empty frame";
        return false;
    }
    std::error_code code;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), code);
    }
    // Widened first, so w * h * 4 is worked out in std::size_t and not in int.
    const auto w = static_cast<std::size_t>(width);
    const auto h = static_cast<std::size_t>(height);
    std::vector<unsigned char> pixels(w * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL's rows run bottom-up; PNG's top-down.
    std::vector<unsigned char> flipped(pixels.size());
    // With h = 3, row 0 is filled from source row 2, which starts at byte 2 * w * 4.
    for (std::size_t row = 0; row < h; ++row) {
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>((h - 1 - row) * w * 4), w * 4,
                    flipped.begin() + static_cast<std::ptrdiff_t>(row * w * 4));
    }
    std::vector<unsigned char> png;
    // Captures nothing, so it converts to the plain function pointer stb takes; the vector arrives
    // through `context`.
    const auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::vector<unsigned char>*>(context);
        const auto* begin = static_cast<const unsigned char*>(data);
        bytes->insert(bytes->end(), begin, begin + size);
    };
    if (stbi_write_png_to_func(append, &png, width, height, 4, flipped.data(), width * 4) == 0) {
        error = "cannot encode the PNG for " + file.string();
        return false;
    }
    return platform::writeFileSafely(
        file, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), error);
}

} // namespace engine::render
