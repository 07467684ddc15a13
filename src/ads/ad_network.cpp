/*
 * Stores the notification handlers of each format and tracks which network is active. Live scopes
 * form a linked list that starts at innermost() and runs down through below_; constructing a scope
 * puts it at the head, and activeAdNetwork reads only that head. Handlers sit in arrays indexed by
 * the enumerator's numeric value, so a new format also needs a larger array in AdNetwork.
 */
#include "ads/ad_network.hpp"

#include <cstddef>
#include <utility>

namespace {

AdNetworkScope*& innermost() {
    static AdNetworkScope* scope = nullptr;
    return scope;
}

} // namespace

std::string_view adFormatName(FullScreenAdFormat format) {
    switch (format) {
    case FullScreenAdFormat::Interstitial:
        return "Interstitial";
    case FullScreenAdFormat::Rewarded:
        return "Rewarded";
    case FullScreenAdFormat::AppOpen:
        return "AppOpen";
    }
    return "Unknown";
}

std::string_view adFormatName(AdViewFormat format) {
    switch (format) {
    case AdViewFormat::Banner:
        return "Banner";
    case AdViewFormat::MRec:
        return "MRec";
    }
    return "Unknown";
}

std::string_view adPositionName(AdViewPosition position) {
    switch (position) {
    case AdViewPosition::TopCenter:
        return "TopCenter";
    }
    return "Unknown";
}

void AdNetwork::setHandlers(FullScreenAdFormat format, FullScreenAdHandlers handlers) {
    fullScreen_[static_cast<std::size_t>(format)] = std::move(handlers);
}

void AdNetwork::setHandlers(AdViewFormat format, AdViewHandlers handlers) {
    views_[static_cast<std::size_t>(format)] = std::move(handlers);
}

const FullScreenAdHandlers& AdNetwork::handlers(FullScreenAdFormat format) const {
    return fullScreen_[static_cast<std::size_t>(format)];
}

const AdViewHandlers& AdNetwork::handlers(AdViewFormat format) const {
    return views_[static_cast<std::size_t>(format)];
}

AdNetwork* activeAdNetwork() {
    const AdNetworkScope* scope = innermost();
    return scope != nullptr ? &scope->network_ : nullptr;
}

AdNetworkScope::AdNetworkScope(AdNetwork& network)
    : network_(network), below_(std::exchange(innermost(), this)) {}

// Scopes may end out of order, so this looks for the link that points here, either the head or
// another scope's below_, and routes it past this one. With C above B above A, ending B sets C's
// below_ to A, and C's network stays active.
AdNetworkScope::~AdNetworkScope() {
    AdNetworkScope** link = &innermost();
    while (*link != nullptr && *link != this) {
        link = &(*link)->below_;
    }
    if (*link == this) {
        *link = below_;
    }
}
