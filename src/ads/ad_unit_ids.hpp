#pragma once
// The ad unit identifiers of the five formats. The defaults are placeholders that a build replaces with
// the identifiers of the ad network account (ads.json or the environment, see ad_settings.hpp).
#include <string>

struct AdUnitIds {
    std::string interstitial = "ENTER_ANDROID_INTERSTITIAL_AD_UNIT_ID_HERE";
    std::string rewarded = "ENTER_ANDROID_REWARD_AD_UNIT_ID_HERE";
    std::string banner = "ENTER_ANDROID_BANNER_AD_UNIT_ID_HERE";
    std::string mrec = "ENTER_ANDROID_MREC_AD_UNIT_ID_HERE";
    std::string appOpen = "ENTER_ANDROID_APPOPEN_AD_UNIT_ID_HERE";
};
