/*
 * Checks how ad settings are built up from three layers: built-in defaults, then ads.json, then
 * environment variables. The parse tests feed text to parseAdSettings, the environment tests pass
 * its result on to applyAdEnvironment, and the file tests run loadAdSettings on a temporary
 * directory. A rejected value costs one warning and leaves the value of the layer below in force.
 * Variables come from a map instead of the process environment, so the tests do not depend on the
 * machine they run on.
 */
#include "ads/ad_settings.hpp"
#include "engine/log/log.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <unistd.h>

namespace {

using Environment = std::map<std::string, std::string, std::less<>>;

// The returned lookup holds a reference, so the map must outlive it. An absent name gives nullopt
// while a variable set to "" gives an empty string, a difference the rows for empty variables rely
// on. The map's std::less<> lets find take the string_view without building a std::string.
EnvironmentLookup lookupIn(const Environment& environment) {
    return [&environment](std::string_view name) -> std::optional<std::string> {
        const auto found = environment.find(name);
        if (found == environment.end()) {
            return std::nullopt;
        }
        return found->second;
    };
}

TEST(AdSettingsParse, EmptyObjectGivesThePlaceholdersAndDefaults) {
    const AdSettingsResult result = parseAdSettings("{}");
    EXPECT_TRUE(result.warnings.empty());
    EXPECT_EQ(result.settings.adUnits.interstitial, "ENTER_ANDROID_INTERSTITIAL_AD_UNIT_ID_HERE");
    EXPECT_EQ(result.settings.adUnits.rewarded, "ENTER_ANDROID_REWARD_AD_UNIT_ID_HERE");
    EXPECT_EQ(result.settings.adUnits.banner, "ENTER_ANDROID_BANNER_AD_UNIT_ID_HERE");
    EXPECT_EQ(result.settings.adUnits.mrec, "ENTER_ANDROID_MREC_AD_UNIT_ID_HERE");
    EXPECT_EQ(result.settings.adUnits.appOpen, "ENTER_ANDROID_APPOPEN_AD_UNIT_ID_HERE");
    // Exact comparison is sound here because both sides are expected to be the same float literal,
    // with no arithmetic in between.
    EXPECT_EQ(result.settings.localNetwork.fillRate, 0.9f);
    EXPECT_EQ(result.settings.localNetwork.loadDelaySeconds, 1.0f);
    EXPECT_EQ(result.settings.localNetwork.rewardedSeconds, 5.0f);
}

TEST(AdSettingsParse, EveryGoodValueIsTaken) {
    const AdSettingsResult result = parseAdSettings(R"({
        "adUnits": {"interstitial": "i-1", "rewarded": "r-1", "banner": "b-1", "mrec": "m-1", "appOpen": "o-1"},
        "localNetwork": {"fillRate": 0.5, "loadDelaySeconds": 0, "rewardedSeconds": 30}
    })");
    EXPECT_TRUE(result.warnings.empty());
    EXPECT_EQ(result.settings.adUnits.interstitial, "i-1");
    EXPECT_EQ(result.settings.adUnits.rewarded, "r-1");
    EXPECT_EQ(result.settings.adUnits.banner, "b-1");
    EXPECT_EQ(result.settings.adUnits.mrec, "m-1");
    EXPECT_EQ(result.settings.adUnits.appOpen, "o-1");
    EXPECT_EQ(result.settings.localNetwork.fillRate, 0.5f);
    // Zero is the lower end of the allowed 0 to 30, so it has to be taken as a real value and not
    // treated as unset.
    EXPECT_EQ(result.settings.localNetwork.loadDelaySeconds, 0.0f);
    EXPECT_EQ(result.settings.localNetwork.rewardedSeconds, 30.0f);
}

// One row of the bad value table: the JSON text and the exact warning it must cause. GoogleTest
// finds the friend PrintTo by argument-dependent lookup and prints the row's name in place of its
// raw bytes.
struct BadCase {
    const char* name;
    const char* json;
    const char* warning;
    friend void PrintTo(const BadCase& row, std::ostream* out) { *out << row.name; }
};

class AdSettingsBadValue : public ::testing::TestWithParam<BadCase> {};

TEST_P(AdSettingsBadValue, WarnsWithTheSettingAndItsDefaultAndUsesTheDefault) {
    const BadCase& row = GetParam();
    const AdSettingsResult result = parseAdSettings(row.json);
    // ASSERT stops the test here, since the next line would index an empty vector if no warning
    // had been given.
    ASSERT_EQ(result.warnings.size(), 1u);
    EXPECT_EQ(result.warnings[0], row.warning);
    // A default-constructed AdSettings is the reference, so these checks follow any change of the
    // defaults. The warning texts in the rows spell the defaults out and must then be edited by
    // hand.
    const AdSettings defaults;
    EXPECT_EQ(result.settings.adUnits.banner, defaults.adUnits.banner);
    EXPECT_EQ(result.settings.localNetwork.fillRate, defaults.localNetwork.fillRate);
    EXPECT_EQ(result.settings.localNetwork.loadDelaySeconds, defaults.localNetwork.loadDelaySeconds);
    EXPECT_EQ(result.settings.localNetwork.rewardedSeconds, defaults.localNetwork.rewardedSeconds);
}

// The lambda turns each row's name into the test's suffix, so names must be unique and hold only
// letters, digits or underscores. The rows cover wrong type, out of range, empty text, unknown
// keys and a wrong shape at section and top level. Keys are case sensitive: "fillrate" is reported
// as unknown and does not set fillRate.
INSTANTIATE_TEST_SUITE_P(
    Rows, AdSettingsBadValue,
    ::testing::Values(
        BadCase{"FillRateAboveOne", R"({"localNetwork": {"fillRate": 1.5}})",
                R"(ads.json: "localNetwork.fillRate" must be a number from 0 to 1; using the default 0.9)"},
        BadCase{"FillRateAsText", R"({"localNetwork": {"fillRate": "high"}})",
                R"(ads.json: "localNetwork.fillRate" must be a number from 0 to 1; using the default 0.9)"},
        // true is no number.
        BadCase{"FillRateAsBool", R"({"localNetwork": {"fillRate": true}})",
                R"(ads.json: "localNetwork.fillRate" must be a number from 0 to 1; using the default 0.9)"},
        BadCase{
            "NegativeDelay", R"({"localNetwork": {"loadDelaySeconds": -1}})",
            R"(ads.json: "localNetwork.loadDelaySeconds" must be a number from 0 to 30; using the default 1)"},
        BadCase{
            "HugeRewardedLength", R"({"localNetwork": {"rewardedSeconds": 1e300}})",
            R"(ads.json: "localNetwork.rewardedSeconds" must be a number from 0 to 60; using the default 5)"},
        BadCase{
            "BannerAsNumber", R"({"adUnits": {"banner": 7}})",
            R"(ads.json: "adUnits.banner" must be a non-empty string; using the default "ENTER_ANDROID_BANNER_AD_UNIT_ID_HERE")"},
        BadCase{
            "EmptyBanner", R"({"adUnits": {"banner": ""}})",
            R"(ads.json: "adUnits.banner" must be a non-empty string; using the default "ENTER_ANDROID_BANNER_AD_UNIT_ID_HERE")"},
        BadCase{"SectionNotAnObject", R"({"localNetwork": [0.5]})",
                R"(ads.json: "localNetwork" must be an object; using the defaults of its settings)"},
        BadCase{"UnknownSetting", R"({"localNetwork": {"fillrate": 0.1}})",
                R"(ads.json: "localNetwork.fillrate" is not a setting; ignored)"},
        BadCase{"UnknownSection", R"({"network": {}})", R"(ads.json: "network" is not a setting; ignored)"},
        BadCase{"NotAnObject", R"([1, 2])",
                "ads.json must hold a JSON object; using the default ad settings"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return info.param.name; });

TEST(AdSettingsParse, UnparsableTextGivesOneWarningAndEveryDefault) {
    // The third text breaks off after a complete banner value, yet the banner must stay at its
    // default: nothing is taken from a document that fails to parse. The last one holds the byte
    // 0xff, which can't occur in valid UTF-8.
    for (const char* text : {"", "{", "{\"adUnits\": {\"banner\": \"b\"", "not json", "{\"a\": \xff}"}) {
        const AdSettingsResult result = parseAdSettings(text);
        ASSERT_EQ(result.warnings.size(), 1u) << text;
        // rfind with position 0 can only match at the start, so a result of 0 means the warning
        // begins with this text. What stands between the brackets is left unchecked, apart from
        // being shown on failure.
        EXPECT_EQ(result.warnings[0].rfind("ads.json is not valid JSON (", 0), 0u) << result.warnings[0];
        EXPECT_NE(result.warnings[0].find("); using the default ad settings"), std::string::npos);
        EXPECT_EQ(result.settings.adUnits.banner, AdUnitIds{}.banner);
    }
}

TEST(AdSettingsParse, AGoodValueBesideABadOneIsKept) {
    const AdSettingsResult result = parseAdSettings(
        R"({"localNetwork": {"fillRate": 2, "loadDelaySeconds": 3}, "adUnits": {"mrec": "m"}})");
    // Only fillRate is refused, as 2 lies outside 0 to 1. The delay of 3 in the same section and
    // the ad unit in the other are kept, so one bad value does not discard its neighbours.
    EXPECT_EQ(result.warnings.size(), 1u);
    EXPECT_EQ(result.settings.localNetwork.fillRate, 0.9f);
    EXPECT_EQ(result.settings.localNetwork.loadDelaySeconds, 3.0f);
    EXPECT_EQ(result.settings.adUnits.mrec, "m");
}

TEST(AdSettingsEnvironment, VariablesWinOverTheFile) {
    AdSettingsResult result =
        parseAdSettings(R"({"localNetwork": {"fillRate": 0.5}, "adUnits": {"banner": "b"}})");
    const Environment environment = {{"DRONEPATROL_AD_FILL_RATE", "0.25"},
                                     {"DRONEPATROL_AD_LOAD_DELAY", "2"},
                                     {"DRONEPATROL_AD_REWARDED_SECONDS", "10.5"},
                                     {"DRONEPATROL_AD_UNIT_BANNER", "env-banner"},
                                     {"DRONEPATROL_AD_UNIT_APP_OPEN", "env-open"}};
    // Changes the result in place, so it has to run after the parse. The fill rate goes from the
    // default 0.9 to the file's 0.5 and then to 0.25, while mrec, set by neither layer, keeps its
    // default.
    applyAdEnvironment(result, lookupIn(environment));
    EXPECT_TRUE(result.warnings.empty());
    EXPECT_EQ(result.settings.localNetwork.fillRate, 0.25f);
    EXPECT_EQ(result.settings.localNetwork.loadDelaySeconds, 2.0f);
    EXPECT_EQ(result.settings.localNetwork.rewardedSeconds, 10.5f);
    EXPECT_EQ(result.settings.adUnits.banner, "env-banner");
    EXPECT_EQ(result.settings.adUnits.appOpen, "env-open");
    EXPECT_EQ(result.settings.adUnits.mrec, AdUnitIds{}.mrec);
}

// Like BadCase, but the bad input is one environment variable and its value.
struct BadVariableCase {
    const char* name;
    const char* variable;
    const char* value;
    const char* warning;
    friend void PrintTo(const BadVariableCase& row, std::ostream* out) { *out << row.name; }
};

class AdSettingsBadVariable : public ::testing::TestWithParam<BadVariableCase> {};

// The file sets the delay to 3 first, so the table can tell falling back to the file from falling
// back to the default. A refused delay of 31 must leave 3, not the default 1, and a refused fill
// rate must leave 0.9.
TEST_P(AdSettingsBadVariable, KeepsTheValueInForceBeforeIt) {
    const BadVariableCase& row = GetParam();
    AdSettingsResult result = parseAdSettings(R"({"localNetwork": {"loadDelaySeconds": 3}})");
    const Environment environment = {{row.variable, row.value}};
    applyAdEnvironment(result, lookupIn(environment));
    ASSERT_EQ(result.warnings.size(), 1u);
    EXPECT_EQ(result.warnings[0], row.warning);
    EXPECT_EQ(result.settings.localNetwork.fillRate, 0.9f);
    EXPECT_EQ(result.settings.localNetwork.loadDelaySeconds, 3.0f);
    EXPECT_EQ(result.settings.adUnits.rewarded, AdUnitIds{}.rewarded);
}

// "0.5x" shows that the whole text must be a number, not just its start. "nan" needs care because
// NaN compares false with both bounds, so a check written as below 0 or above 1 would let it
// through. The two empty values show that a variable set to nothing is reported and not taken as
// absent.
INSTANTIATE_TEST_SUITE_P(
    Rows, AdSettingsBadVariable,
    ::testing::Values(
        BadVariableCase{
            "Text", "DRONEPATROL_AD_FILL_RATE", "lots",
            R"(DRONEPATROL_AD_FILL_RATE="lots" must be a number from 0 to 1; using the default 0.9)"},
        BadVariableCase{
            "TrailingJunk", "DRONEPATROL_AD_FILL_RATE", "0.5x",
            R"(DRONEPATROL_AD_FILL_RATE="0.5x" must be a number from 0 to 1; using the default 0.9)"},
        BadVariableCase{
            "NotANumber", "DRONEPATROL_AD_FILL_RATE", "nan",
            R"(DRONEPATROL_AD_FILL_RATE="nan" must be a number from 0 to 1; using the default 0.9)"},
        BadVariableCase{"Empty", "DRONEPATROL_AD_FILL_RATE", "",
                        R"(DRONEPATROL_AD_FILL_RATE="" must be a number from 0 to 1; using the default 0.9)"},
        // The file set this one, so the file's value stays.
        BadVariableCase{
            "OutOfRangeOverTheFile", "DRONEPATROL_AD_LOAD_DELAY", "31",
            R"(DRONEPATROL_AD_LOAD_DELAY="31" must be a number from 0 to 30; using 3 from ads.json)"},
        BadVariableCase{
            "EmptyAdUnit", "DRONEPATROL_AD_UNIT_REWARDED", "",
            R"(DRONEPATROL_AD_UNIT_REWARDED must be a non-empty string; using the default "ENTER_ANDROID_REWARD_AD_UNIT_ID_HERE")"}),
    [](const ::testing::TestParamInfo<BadVariableCase>& info) { return info.param.name; });

// Gives each test its own directory, a log capture and an empty environment. GoogleTest builds a
// new fixture for every test, so neither files nor log lines carry over.
struct AdSettingsFile : ::testing::Test {
    // The process id keeps test processes running at the same time apart, and the test name
    // separates tests within one process.
    std::filesystem::path directory = std::filesystem::temp_directory_path() /
                                      ("ads-settings-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Keeps the returned setting so that the destructor can put it back for tests that run later
    // in the same process.
    bool stderrWas = engine::log::setStderrEnabled(false);
    engine::log::CaptureSink log;
    Environment environment;

    AdSettingsFile() { std::filesystem::create_directories(directory); }
    // remove_all is recursive, which also covers the test that makes ads.json a directory.
    ~AdSettingsFile() override {
        std::filesystem::remove_all(directory);
        engine::log::setStderrEnabled(stderrWas);
    }
    // The temporary stream is closed at the end of the statement, so the text is on file before
    // the settings are loaded. Opening it truncates, so a second call replaces the earlier
    // content.
    void write(const std::string& text) { std::ofstream(directory / "ads.json") << text; }
};

// The directory exists but holds no ads.json, which counts as a normal state, so not a single line
// may be logged.
TEST_F(AdSettingsFile, MissingFileMeansDefaultsWithoutAWarning) {
    const AdSettings settings = loadAdSettings(directory, lookupIn(environment));
    EXPECT_EQ(settings.adUnits.interstitial, AdUnitIds{}.interstitial);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(AdSettingsFile, FileAndEnvironmentAreReadAndWarningsLogged) {
    write(R"({"adUnits": {"interstitial": "file-inter"}, "localNetwork": {"fillRate": -1}})");
    environment["DRONEPATROL_AD_REWARDED_SECONDS"] = "7";
    const AdSettings settings = loadAdSettings(directory, lookupIn(environment));
    EXPECT_EQ(settings.adUnits.interstitial, "file-inter");
    EXPECT_EQ(settings.localNetwork.rewardedSeconds, 7.0f);
    EXPECT_EQ(settings.localNetwork.fillRate, 0.9f);
    // The fill rate of -1 is below the range, so it is logged once as a warning, while the file's
    // ad unit and the variable's 7 seconds still take effect.
    EXPECT_EQ(log.count(engine::log::Level::Warning, "\"localNetwork.fillRate\""), 1);
}

TEST_F(AdSettingsFile, AFileOverOneMebibyteIsRefusedUnread) {
    const std::string settings = R"({"adUnits": {"interstitial": "file-inter"}})";
    // Pads to exactly the limit: 43 bytes of JSON plus kMaxAdSettingsBytes - 43 spaces. JSON
    // allows trailing spaces, so the text stays valid and only its size can decide the outcome.
    write(settings + std::string(kMaxAdSettingsBytes - settings.size(), ' '));
    EXPECT_EQ(loadAdSettings(directory, lookupIn(environment)).adUnits.interstitial, "file-inter");
    // One space more passes the limit, and the same valid JSON must now be refused in favour of
    // the defaults.
    write(settings + std::string(kMaxAdSettingsBytes - settings.size() + 1, ' '));
    EXPECT_EQ(loadAdSettings(directory, lookupIn(environment)).adUnits.interstitial,
              AdUnitIds{}.interstitial);
    // A count of one shows that the file of exactly the limit raised no such warning.
    EXPECT_EQ(log.count(engine::log::Level::Warning, "larger than 1 MiB"), 1);
}

TEST_F(AdSettingsFile, UnreadableFileIsReportedAndDefaultsUsed) {
    // A directory named ads.json exists but can't be read as a file. Unlike removed read
    // permission, this also fails for a test run as root.
    std::filesystem::create_directory(directory / "ads.json");
    const AdSettings settings = loadAdSettings(directory, lookupIn(environment));
    EXPECT_EQ(settings.localNetwork.fillRate, 0.9f);
    EXPECT_EQ(log.count(engine::log::Level::Warning, "could not be read; using the default ad settings"), 1);
}

} // namespace
