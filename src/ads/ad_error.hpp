#pragma once
// Why the ad network could not load or show an advertisement. The names appear in the ad manager's log.
#include <string_view>

enum class AdErrorCode {
    NoFill,           // the network had no advertisement for the request
    NetworkError,     // the request could not reach the network
    NetworkTimeout,   // the network did not answer in time
    InvalidAdUnit,    // the ad unit identifier is empty or unknown
    AdNotReady,       // show was asked for an advertisement that has not loaded
    AdAlreadyShowing, // show was asked while another full-screen advertisement is on screen
};

// "NoFill", "NetworkError", ...
std::string_view adErrorName(AdErrorCode code);
