/*
 * Builds the list of house advertisements and asks the engine for the drone pictures they show.
 * The two halves meet only in a sprite name: houseAds puts it into the drone and daily
 * advertisements, requestHouseAdPictures files the picture under it, and both take it from
 * houseAdPicture. The list runs from drone 1 upwards, then the daily rewards, then the rewarded
 * coins, with its figures read from the shop's constants and the drone designs.
 */
#include "content/house_ads.hpp"

#include "content/drone_designs.hpp"
#include "content/ui_helpers.hpp"
#include "engine/effects/object_pictures.hpp"
#include "menu/weapon_selection.hpp"

#include <cmath>

namespace content {
namespace {

constexpr int kPictureWidth = 480;
constexpr int kPictureHeight = 300;

// "1.4" for 1.4.
std::string tenths(float value) {
    // Rounds to whole tenths before splitting, so the carry comes out right: 1.96 gives 20 and
    // then "2.0". The value must not be negative, as the remainder would bring its own minus sign.
    const int scaled = static_cast<int>(std::lround(value * 10.0f));
    return std::to_string(scaled / 10) + "." + std::to_string(scaled % 10);
}

} // namespace

std::string houseAdPicture(int drone) {
    return "HouseAdDrone" + std::to_string(drone);
}

std::vector<HouseAd> houseAds() {
    std::vector<HouseAd> ads;
    // Drone 0 gets neither an advertisement here nor a picture below; both loops start at 1.
    for (int drone = 1; drone < WeaponSelection::kDroneCount; ++drone) {
        const DroneDesign& design = kDroneDesigns[static_cast<std::size_t>(drone)];
        HouseAd ad;
        ad.headline = std::string("The ") + design.name + " drone";
        ad.detail = "Top speed " + std::to_string(std::lround(reachedTopSpeed(design))) +
                    " m/s  ·  Scan time " + tenths(design.scanSeconds) + " s  ·  " +
                    std::to_string(design.rotors) + " rotors";
        ad.offer = std::to_string(WeaponSelection::kDronePrices[static_cast<std::size_t>(drone)]) +
                   " coins in the drone shop";
        ad.picture = houseAdPicture(drone);
        ad.accent = ui::kGold;
        ads.push_back(ad);
    }
    const DroneDesign& prize = kDroneDesigns[static_cast<std::size_t>(WeaponSelection::kDailyRewardDrone)];
    HouseAd daily;
    daily.headline = "Daily rewards";
    daily.detail = "Come back every day: " + std::to_string(WeaponSelection::kDailyRewardCoins.front()) +
                   " to " + std::to_string(WeaponSelection::kDailyRewardCoins.back()) + " coins a day";
    daily.offer = std::string("The ") + prize.name + " drone free on day 7";
    // Shares the picture of that drone's own advertisement, so the reward drone's number must be 1
    // or more.
    daily.picture = houseAdPicture(WeaponSelection::kDailyRewardDrone);
    daily.accent = ui::kGo;
    ads.push_back(daily);
    HouseAd coins;
    coins.headline = "+" + std::to_string(WeaponSelection::kRewardedAdCoins) + " coins";
    coins.detail = "Short of coins for a drone? Watch an advertisement in the shop";
    coins.offer = "AD +" + std::to_string(WeaponSelection::kRewardedAdCoins) + " on every locked drone";
    // A plain shape tinted by the colour below, so no picture has to be requested for it.
    coins.picture = "Circle";
    coins.pictureColor = ui::kGold;
    coins.accent = ui::kWarn;
    ads.push_back(coins);
    return ads;
}

void requestHouseAdPictures(engine::Engine& engine, const std::vector<engine::GameObject*>& models) {
    auto& pictures = engine.system<engine::ObjectPictures>();
    for (std::size_t drone = 1; drone < models.size(); ++drone) {
        // Skipping a gap keeps the index equal to the drone number, which the sprite name depends
        // on.
        if (!models[drone]) {
            continue;
        }
        // A three-quarter view from the front and above, the whole frame in the picture.
        pictures.request({.sprite = houseAdPicture(static_cast<int>(drone)),
                          .subject = *models[drone],
                          .eye = {1.7f, 1.15f, 2.3f},
                          .lookAt = {0.0f, 0.0f, 0.0f},
                          .fieldOfView = 30.0f,
                          .width = kPictureWidth,
                          .height = kPictureHeight,
                          .background = {0.16f, 0.22f, 0.36f, 1.0f}});
    }
}

} // namespace content
