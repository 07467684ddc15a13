// Draws the game's icon, a police drone seen from above on a blue badge, into a square PNG of the
// size asked for: draw_icon SIZE FILE. The build runs it for every size the desktop entry installs.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stb/stb_image_write.h>
#include <string>
#include <vector>

namespace {

struct Colour {
    float r, g, b, a;
};

constexpr Colour kBadge{0.15f, 0.35f, 0.85f, 1.0f};
constexpr Colour kBadgeRim{0.08f, 0.18f, 0.50f, 1.0f};
constexpr Colour kFrame{0.95f, 0.96f, 0.98f, 1.0f};
constexpr Colour kRotor{0.80f, 0.84f, 0.90f, 1.0f};
constexpr Colour kHub{0.20f, 0.22f, 0.26f, 1.0f};
constexpr Colour kRed{0.90f, 0.15f, 0.15f, 1.0f};
constexpr Colour kBlue{0.10f, 0.55f, 1.00f, 1.0f};

float segmentDistance(float x, float y, float ax, float ay, float bx, float by) {
    const float dx = bx - ax;
    const float dy = by - ay;
    const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
}

float roundedBoxDistance(float x, float y, float half, float radius) {
    const float qx = std::abs(x) - half + radius;
    const float qy = std::abs(y) - half + radius;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// The colour at a point of the unit square, centred coordinates -1..1, y down; transparent outside.
Colour sample(float x, float y) {
    Colour c{0.0f, 0.0f, 0.0f, 0.0f};
    const auto over = [&c](const Colour& top) { c = top; };
    const float badge = roundedBoxDistance(x, y, 0.94f, 0.30f);
    if (badge > 0.0f) {
        return c;
    }
    over(badge > -0.06f ? kBadgeRim : kBadge);
    constexpr float kReach = 0.52f; // rotor centres on the diagonals
    for (const float sx : {-1.0f, 1.0f}) {
        for (const float sy : {-1.0f, 1.0f}) {
            if (segmentDistance(x, y, 0.0f, 0.0f, sx * kReach, sy * kReach) < 0.07f) {
                over(kFrame);
            }
        }
    }
    for (const float sx : {-1.0f, 1.0f}) {
        for (const float sy : {-1.0f, 1.0f}) {
            const float d = std::hypot(x - sx * kReach, y - sy * kReach);
            if (d < 0.30f && d > 0.22f) {
                over(kRotor);
            } else if (d < 0.08f) {
                over(kHub);
            }
        }
    }
    if (roundedBoxDistance(x, y, 0.24f, 0.08f) < 0.0f) {
        over(kFrame);
    }
    // The light bar across the body: red on the left, blue on the right.
    if (std::abs(y + 0.05f) < 0.06f && std::abs(x) < 0.18f) {
        over(x < 0.0f ? kRed : kBlue);
    }
    return c;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: draw_icon SIZE FILE\n");
        return 2;
    }
    const int size = std::atoi(argv[1]);
    if (size < 8 || size > 1024) {
        std::fprintf(stderr, "draw_icon: SIZE must be 8 to 1024\n");
        return 2;
    }
    constexpr int kSamples = 4; // per side of a pixel, for smooth edges at small sizes
    std::vector<unsigned char> pixels(static_cast<std::size_t>(size) * size * 4);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const float x = (static_cast<float>(px) + (sx + 0.5f) / kSamples) / size * 2.0f - 1.0f;
                    const float y = (static_cast<float>(py) + (sy + 0.5f) / kSamples) / size * 2.0f - 1.0f;
                    const Colour c = sample(x, y);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            unsigned char* out = &pixels[(static_cast<std::size_t>(py) * size + px) * 4];
            const auto byte = [](float v) {
                return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
            };
            out[0] = byte(a > 0.0f ? r / a : 0.0f);
            out[1] = byte(a > 0.0f ? g / a : 0.0f);
            out[2] = byte(a > 0.0f ? b / a : 0.0f);
            out[3] = byte(a / (kSamples * kSamples));
        }
    }
    if (stbi_write_png(argv[2], size, size, 4, pixels.data(), size * 4) == 0) {
        std::fprintf(stderr, "draw_icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
