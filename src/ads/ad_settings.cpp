/*
 * Turns JSON text and environment variables into one AdSettings value and a list of warnings. Two
 * constant tables tie JSON keys and variable names to members of the settings structs, so the
 * readers loop over tables or sections instead of naming fields. In loadAdSettings the order
 * matters: the file is parsed into the result first, the environment is then laid over that same
 * result, and the collected warnings are logged last. A rejected value leaves its field as it was,
 * so the member initialisers of the structs act as the defaults.
 */
#include "ads/ad_settings.hpp"

#include "engine/core/charconv.hpp"
#include "engine/log/log.hpp"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>

namespace {

// One row per ad unit. The member pointer lets the JSON reader and the environment reader write
// the same field without a switch.
struct TextSetting {
    std::string_view key; // inside "adUnits"
    std::string_view variable;
    std::string AdUnitIds::*field;
};

// The limits are inclusive and bind the file and the environment alike.
struct NumberSetting {
    std::string_view key; // inside "localNetwork"
    std::string_view variable;
    float LocalAdNetworkSettings::*field;
    float min;
    float max;
};

constexpr std::string_view kUnitsSection = "adUnits";
constexpr std::string_view kNetworkSection = "localNetwork";

constexpr TextSetting kTextSettings[] = {
    {"interstitial", "DRONEPATROL_AD_UNIT_INTERSTITIAL", &AdUnitIds::interstitial},
    {"rewarded", "DRONEPATROL_AD_UNIT_REWARDED", &AdUnitIds::rewarded},
    {"banner", "DRONEPATROL_AD_UNIT_BANNER", &AdUnitIds::banner},
    {"mrec", "DRONEPATROL_AD_UNIT_MREC", &AdUnitIds::mrec},
    {"appOpen", "DRONEPATROL_AD_UNIT_APP_OPEN", &AdUnitIds::appOpen},
};

// The ranges are repeated in saneSettings of the local ad network, which clamps to them instead of
// rejecting, so a changed limit has to be changed in both places.
constexpr NumberSetting kNumberSettings[] = {
    {"fillRate", "DRONEPATROL_AD_FILL_RATE", &LocalAdNetworkSettings::fillRate, 0.0f, 1.0f},
    {"loadDelaySeconds", "DRONEPATROL_AD_LOAD_DELAY", &LocalAdNetworkSettings::loadDelaySeconds, 0.0f, 30.0f},
    {"rewardedSeconds", "DRONEPATROL_AD_REWARDED_SECONDS", &LocalAdNetworkSettings::rewardedSeconds, 0.0f,
     60.0f},
};

// The length comes from the returned end pointer, so the buffer needs no terminator.
std::string numberText(float value) {
    char buffer[32];
    const auto result = engine::toChars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string inQuotes(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// For section adUnits and key banner this gives ads.json: "adUnits.banner", so a warning points at
// the exact place in the file.
std::string fileSetting(std::string_view section, std::string_view key) {
    return std::string(kAdSettingsFileName) + ": " + inQuotes(std::string(section) + "." + std::string(key));
}

std::string numberRule(const NumberSetting& setting) {
    return "must be a number from " + numberText(setting.min) + " to " + numberText(setting.max);
}

// NaN fails both comparisons.
bool inRange(double value, const NumberSetting& setting) {
    // The check runs on the double, before the callers narrow to float, so 1e300 is refused here
    // and never reaches the conversion.
    return value >= setting.min && value <= setting.max;
}

// The array size is deduced, so a new table row needs no change here. A null result means an
// unknown key, which the callers report and skip.
template <class Setting, std::size_t N>
const Setting* findSetting(const Setting (&settings)[N], std::string_view key) {
    for (const Setting& setting : settings) {
        if (setting.key == key) {
            return &setting;
        }
    }
    return nullptr;
}

// What a bad environment value falls back to: the default, or what ads.json set.
std::string fallbackText(const std::string& current, const std::string& defaultValue) {
    // The choice is made by comparing texts. If the file set fillRate to 0.5, a bad variable
    // reports 0.5 from the file; if the file repeats the default 0.9, the message calls it the
    // default.
    if (current == defaultValue) {
        return "using the default " + defaultValue;
    }
    return "using " + current + " from " + std::string(kAdSettingsFileName);
}

// A bad entry costs only itself: it adds a warning and the loop goes on to the next key. The local
// defaults serve the warning text; the field already holds that value.
void readUnits(const nlohmann::json& section, AdSettingsResult& result) {
    const AdUnitIds defaults;
    for (const auto& [key, value] : section.items()) {
        const TextSetting* setting = findSetting(kTextSettings, key);
        if (setting == nullptr) {
            result.warnings.push_back(fileSetting(kUnitsSection, key) + " is not a setting; ignored");
            continue;
        }
        // The type test has to come first, because get_ref throws on a value that is not a string
        // and nothing here catches it.
        if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
            result.warnings.push_back(fileSetting(kUnitsSection, key) +
                                      " must be a non-empty string; using the default " +
                                      inQuotes(defaults.*(setting->field)));
            continue;
        }
        result.settings.adUnits.*(setting->field) = value.get<std::string>();
    }
}

void readNetwork(const nlohmann::json& section, AdSettingsResult& result) {
    const LocalAdNetworkSettings defaults;
    for (const auto& [key, value] : section.items()) {
        const NumberSetting* setting = findSetting(kNumberSettings, key);
        if (setting == nullptr) {
            result.warnings.push_back(fileSetting(kNetworkSection, key) + " is not a setting; ignored");
            continue;
        }
        // As with the strings, the type test guards a get that would throw. Both 5 and 5.5 count
        // as numbers, while true and "5" do not.
        if (!value.is_number() || !inRange(value.get<double>(), *setting)) {
            result.warnings.push_back(fileSetting(kNetworkSection, key) + " " + numberRule(*setting) +
                                      "; using the default " + numberText(defaults.*(setting->field)));
            continue;
        }
        result.settings.localNetwork.*(setting->field) = value.get<float>();
    }
}

// The whole text has to be one number. For "0.5x" the conversion stops at the x, last differs from
// end, and the result is nullopt.
std::optional<double> parseNumber(const std::string& text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [last, error] = engine::fromChars(text.data(), end, value);
    if (error != std::errc() || last != end) {
        return std::nullopt;
    }
    return value;
}

} // namespace

AdSettingsResult parseAdSettings(std::string_view jsonText) {
    AdSettingsResult result;
    nlohmann::json document;
    try {
        // Malformed text makes parse throw. The result still holds untouched defaults at that
        // point, so it can be returned with just the warning added.
        document = nlohmann::json::parse(jsonText.begin(), jsonText.end());
    } catch (const nlohmann::json::exception& error) {
        result.warnings.push_back(std::string(kAdSettingsFileName) + " is not valid JSON (" + error.what() +
                                  "); using the default ad settings");
        return result;
    }
    // Text such as [] or 5 is valid JSON but has no named sections to read.
    if (!document.is_object()) {
        result.warnings.push_back(std::string(kAdSettingsFileName) +
                                  " must hold a JSON object; using the default ad settings");
        return result;
    }
    for (const auto& [key, section] : document.items()) {
        const bool units = key == kUnitsSection;
        // Past this test the key is one of the two known sections, so the units flag alone can
        // pick the reader below.
        if (!units && key != kNetworkSection) {
            result.warnings.push_back(std::string(kAdSettingsFileName) + ": " + inQuotes(key) +
                                      " is not a setting; ignored");
            continue;
        }
        // A section of the wrong type loses its own settings only; the other section is still
        // read.
        if (!section.is_object()) {
            result.warnings.push_back(std::string(kAdSettingsFileName) + ": " + inQuotes(key) +
                                      " must be an object; using the defaults of its settings");
            continue;
        }
        if (units) {
            readUnits(section, result);
        } else {
            readNetwork(section, result);
        }
    }
    return result;
}

void applyAdEnvironment(AdSettingsResult& result, const EnvironmentLookup& lookup) {
    const AdUnitIds unitDefaults;
    for (const TextSetting& setting : kTextSettings) {
        const std::optional<std::string> value = lookup(setting.variable);
        // An unset variable is skipped silently, while one set to empty text is a mistake that
        // gets a warning.
        if (!value) {
            continue;
        }
        std::string& field = result.settings.adUnits.*(setting.field);
        if (value->empty()) {
            result.warnings.push_back(std::string(setting.variable) + " must be a non-empty string; " +
                                      fallbackText(inQuotes(field), inQuotes(unitDefaults.*(setting.field))));
            continue;
        }
        field = *value;
    }
    const LocalAdNetworkSettings networkDefaults;
    for (const NumberSetting& setting : kNumberSettings) {
        const std::optional<std::string> value = lookup(setting.variable);
        if (!value) {
            continue;
        }
        // A reference into the result, so until it is overwritten it holds the file's value or the
        // default, which the warning quotes. With no file, a fill rate variable of 2 fails the
        // range 0 to 1 and the field stays 0.9.
        float& field = result.settings.localNetwork.*(setting.field);
        const std::optional<double> number = parseNumber(*value);
        if (!number || !inRange(*number, setting)) {
            result.warnings.push_back(
                std::string(setting.variable) + "=" + inQuotes(*value) + " " + numberRule(setting) + "; " +
                fallbackText(numberText(field), numberText(networkDefaults.*(setting.field))));
            continue;
        }
        field = static_cast<float>(*number);
    }
}

std::optional<std::string> processEnvironment(std::string_view name) {
    // getenv needs a terminated string, which a string_view does not promise, hence the temporary
    // copy.
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr) {
        return std::nullopt;
    }
    // Copied at once, since later changes to the environment may invalidate the memory getenv
    // points to.
    return std::string(value);
}

AdSettings loadAdSettings(const std::filesystem::path& dataDirectory, const EnvironmentLookup& lookup) {
    const std::filesystem::path file = dataDirectory / kAdSettingsFileName;
    AdSettingsResult result;
    std::error_code error;
    if (std::filesystem::exists(file, error)) {
        std::ifstream stream;
        // A directory of that name exists but is not a regular file. The stream then stays closed,
        // and the last branch below gives the warning.
        if (std::filesystem::is_regular_file(file, error)) {
            stream.open(file, std::ios::binary);
        }
        // One byte past the limit tells a file that is too large.
        std::string text(kMaxAdSettingsBytes + 1, '\0');
        // A file within the limit ends before the buffer is full, which sets the stream's fail
        // bit. That is expected, so gcount gives the length and the tests below ask for bad()
        // instead of fail().
        stream.read(text.data(), static_cast<std::streamsize>(text.size()));
        text.resize(static_cast<std::size_t>(stream.gcount()));
        if (stream.is_open() && !stream.bad() && text.size() > kMaxAdSettingsBytes) {
            result.warnings.push_back(file.string() +
                                      " is larger than 1 MiB and was not read; using the default "
                                      "ad settings");
        } else if (stream.is_open() && !stream.bad()) {
            // This replaces the whole result, so any warning added earlier on this path would be
            // lost.
            result = parseAdSettings(text);
        } else {
            result.warnings.push_back(file.string() + " could not be read; using the default ad settings");
        }
    }
    applyAdEnvironment(result, lookup);
    for (const std::string& warning : result.warnings) {
        engine::log::warning(warning);
    }
    return result.settings;
}
