/*
 * Forwards each frame's unscaled length to the active network, if one is installed.
 */
#include "ads/ad_network_pump.hpp"

#include "ads/ad_network.hpp"

void AdNetworkPump::advance(const engine::Time& time) {
    if (AdNetwork* network = activeAdNetwork()) {
        network->deliverEvents(time.realDeltaTime);
    }
}
