/*
 * Turns an AdErrorCode into fixed text for log lines.
 */
#include "ads/ad_error.hpp"

std::string_view adErrorName(AdErrorCode code) {
    switch (code) {
    case AdErrorCode::NoFill:
        return "NoFill";
    case AdErrorCode::NetworkError:
        return "NetworkError";
    case AdErrorCode::NetworkTimeout:
        return "NetworkTimeout";
    case AdErrorCode::InvalidAdUnit:
        return "InvalidAdUnit";
    case AdErrorCode::AdNotReady:
        return "AdNotReady";
    case AdErrorCode::AdAlreadyShowing:
        return "AdAlreadyShowing";
    }
    // Reached only by a value that matches no enumerator, such as one cast from an integer.
    return "Unknown";
}
