/*
 * Keeps a notice's time on screen in shownFor_, which show sets to 0 and the owner's calls to
 * advance add to.
 */
#include "game/notice_banner.hpp"

void NoticeBanner::show(const engine::Ref<engine::GameObject>& banner,
                        const engine::Ref<engine::Text>& message, const std::string& text) {
    // Leaving the negative range makes shown() true, even when the banner or the message is unset.
    shownFor_ = 0.0f;
    if (message) {
        message->text = text;
    }
    if (banner) {
        banner->setActive(true);
    }
}

void NoticeBanner::advance(float realSeconds, float showSeconds,
                           const engine::Ref<engine::GameObject>& banner) {
    shownFor_ += realSeconds;
    if (shownFor_ >= showSeconds && banner) {
        banner->setActive(false);
    }
}
