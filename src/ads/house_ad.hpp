#pragma once
// A house advertisement: the game's own creative that the local ad network's advertisements show, such
// as a drone of the shop with its price. The content writes the list; the ad panels draw one per show.
#include <glm/glm.hpp>
#include <string>

struct HouseAd {
    std::string headline;                      // "Falcon drone"
    std::string detail;                        // "Top speed 19 m/s · Scan time 1.4 s"
    std::string offer;                         // "2000 coins in the drone shop"
    std::string picture;                       // UI sprite of the picture (one a scene draws); empty: none
    glm::vec4 pictureColor{1.0f};              // the picture's tint, or its colour when the sprite is a shape
    glm::vec4 accent{1.0f, 0.8f, 0.15f, 1.0f}; // colour of the offer
};
