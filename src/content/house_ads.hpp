#pragma once
// The game's house advertisements, which the local ad network's advertisements show: each drone of the
// shop with its price, the daily rewards, and the coins a rewarded advertisement pays. The menu and the
// city each draw the drones' pictures the advertisements use.
#include "ads/house_ad.hpp"
#include "engine/core/engine.hpp"

#include <string>
#include <vector>

namespace content {

std::vector<HouseAd> houseAds();

// The sprite of drone `drone`'s picture: "HouseAdDrone3".
std::string houseAdPicture(int drone);

// Asks for the pictures of the shop's drones, `models` holding each drone's model root by drone number.
void requestHouseAdPictures(engine::Engine& engine, const std::vector<engine::GameObject*>& models);

} // namespace content
