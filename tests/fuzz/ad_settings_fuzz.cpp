// ads.json and the environment variables over it: whatever the bytes, every setting ends in its range.
// The input is the file's text, then up to eight environment values, each after a zero byte.
#include "ads/ad_settings.hpp"
#include "fuzz_check.hpp"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

// The order is part of the input format: the value at index i belongs to the name at index i, so
// reordering the names changes what saved inputs mean.
constexpr std::array<std::string_view, 8> kVariables = {
    "DRONEPATROL_AD_UNIT_INTERSTITIAL", "DRONEPATROL_AD_UNIT_REWARDED",    "DRONEPATROL_AD_UNIT_BANNER",
    "DRONEPATROL_AD_UNIT_MREC",         "DRONEPATROL_AD_UNIT_APP_OPEN",    "DRONEPATROL_AD_FILL_RATE",
    "DRONEPATROL_AD_LOAD_DELAY",        "DRONEPATROL_AD_REWARDED_SECONDS",
};

bool within(float value, float low, float high) {
    return std::isfinite(value) && value >= low && value <= high;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    // Without a zero byte this is npos, and the whole input becomes the file's text.
    const std::size_t end = input.find('\0');
    AdSettingsResult result = parseAdSettings(input.substr(0, end));

    // An empty optional is an unset variable, while an empty string is one set to nothing. After
    // the file's text and its zero byte, "a", two zero bytes and "b" give "a", "" and "b", and the
    // other five stay unset.
    std::array<std::optional<std::string>, kVariables.size()> values;
    std::string_view rest = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    for (std::size_t i = 0; i < values.size() && end != std::string_view::npos && !rest.empty(); ++i) {
        const std::size_t next = rest.find('\0');
        values[i] = std::string(rest.substr(0, next));
        rest = next == std::string_view::npos ? std::string_view() : rest.substr(next + 1);
    }
    // Answers lookups from the input instead of the process environment, so a run depends on its
    // bytes alone.
    applyAdEnvironment(result, [&](std::string_view name) -> std::optional<std::string> {
        for (std::size_t i = 0; i < kVariables.size(); ++i) {
            if (kVariables[i] == name) {
                return values[i];
            }
        }
        return std::nullopt;
    });

    // The checks run whether or not the text parsed, since the settings must be usable either way.
    const AdSettings& settings = result.settings;
    FUZZ_CHECK(within(settings.localNetwork.fillRate, 0.0f, 1.0f));
    FUZZ_CHECK(within(settings.localNetwork.loadDelaySeconds, 0.0f, 30.0f));
    FUZZ_CHECK(within(settings.localNetwork.rewardedSeconds, 0.0f, 60.0f));
    // An ad unit must keep some id even when its variable is set to an empty string.
    for (const std::string* unit :
         {&settings.adUnits.interstitial, &settings.adUnits.rewarded, &settings.adUnits.banner,
          &settings.adUnits.mrec, &settings.adUnits.appOpen}) {
        FUZZ_CHECK(!unit->empty());
    }
    return 0;
}
