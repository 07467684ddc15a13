/*
 * Simulates an ad network inside the process: loads run on timers, succeed or fail by a random
 * draw, and leave state that the game's UI reads to draw the advertisements. Calls from the game
 * change that state at once, but the handlers hear of it later, through queued notifications.
 * deliverEvents drives everything: it advances the timers by the real seconds passed and then runs
 * the notifications, so without regular calls no load ends and no reward is granted. Full-screen
 * advertisements and views share one creative counter.
 */
#include "ads/local_ad_network.hpp"

#include <algorithm>
#include <cmath>

namespace {

// Every rewarded video that runs to its end grants this same reward, whatever its ad unit.
const AdReward kLocalReward{"reward", 1};

// NaN and values outside the range fall back to what the settings file would use.
float sane(float value, float min, float max, float fallback) {
    // NaN needs its own test, because clamp's comparisons with it are false and would hand it back
    // unchanged. Other values move to the nearest limit: 1.5 in the range 0 to 1 becomes 1.
    return std::isnan(value) ? fallback : std::clamp(value, min, max);
}

// Settings built in code have not passed the file reader's checks. After this step each timer
// starts from a finite, non-negative number.
LocalAdNetworkSettings saneSettings(LocalAdNetworkSettings settings) {
    const LocalAdNetworkSettings defaults;
    settings.fillRate = sane(settings.fillRate, 0.0f, 1.0f, defaults.fillRate);
    settings.loadDelaySeconds = sane(settings.loadDelaySeconds, 0.0f, 30.0f, defaults.loadDelaySeconds);
    settings.rewardedSeconds = sane(settings.rewardedSeconds, 0.0f, 60.0f, defaults.rewardedSeconds);
    return settings;
}

} // namespace

LocalAdNetwork::LocalAdNetwork(LocalAdNetworkSettings settings, std::uint32_t seed)
    : settings_(saneSettings(settings)), random_(seed) {}

// Only a flag is set, so several calls before the next deliverEvents cause a single notification.
void LocalAdNetwork::initialize() {
    initializeRequested_ = true;
}

void LocalAdNetwork::load(FullScreenAdFormat format, const std::string& adUnitId) {
    if (adUnitId.empty()) {
        queue(
            [this, format] { emit(handlers(format).loadFailed, std::string(), AdErrorCode::InvalidAdUnit); });
        return;
    }
    FullScreenSlot& slot = fullScreenSlots_[{format, adUnitId}];
    // A repeated request neither restarts the timer nor replaces a ready advertisement, and it
    // causes no notification of its own.
    if (slot.state == LoadState::Loading || slot.state == LoadState::Ready) {
        return;
    }
    // Even with a delay of 0 the slot starts as Loading; its result comes with the next
    // deliverEvents.
    slot = {LoadState::Loading, settings_.loadDelaySeconds};
}

bool LocalAdNetwork::isReady(FullScreenAdFormat format, const std::string& adUnitId) const {
    // Uses find because the subscript operator would add a slot just for asking.
    const auto found = fullScreenSlots_.find({format, adUnitId});
    return found != fullScreenSlots_.end() && found->second.state == LoadState::Ready;
}

void LocalAdNetwork::show(FullScreenAdFormat format, const std::string& adUnitId) {
    const auto found = fullScreenSlots_.find({format, adUnitId});
    AdErrorCode failure = AdErrorCode::AdNotReady;
    // Tested first, so a second advertisement is refused as already showing even when it is ready,
    // and it keeps its loaded slot.
    if (onScreen_) {
        failure = AdErrorCode::AdAlreadyShowing;
    } else if (found != fullScreenSlots_.end() && found->second.state == LoadState::Ready) {
        // Showing uses the advertisement up: the slot is reset and the unit must be loaded again
        // before its next show.
        found->second = {};
        const float countdown = format == FullScreenAdFormat::Rewarded ? settings_.rewardedSeconds : 0.0f;
        // Set at once, before the displayed handler runs, so another show in the same frame
        // already finds the screen taken.
        onScreen_ = FullScreenAdOnScreen{format, adUnitId, countdown, false, creatives_++};
        queue([this, format, adUnitId] {
            emit(handlers(format).displayed, adUnitId);
            emit(handlers(format).revenuePaid, adUnitId, kRevenuePerDisplay);
        });
        return;
    }
    queue([this, format, adUnitId, failure] { emit(handlers(format).displayFailed, adUnitId, failure); });
}

// Finds the slot or appends a new one, which keeps creation order. Colour and visibility can
// therefore be set before createView; the slot holds them until its load has finished.
LocalAdNetwork::ViewSlot& LocalAdNetwork::view(AdViewFormat format, const std::string& adUnitId) {
    const auto found = std::find_if(views_.begin(), views_.end(), [&](const ViewSlot& slot) {
        return slot.format == format && slot.adUnitId == adUnitId;
    });
    if (found != views_.end()) {
        return *found;
    }
    ViewSlot& added = views_.emplace_back();
    added.format = format;
    added.adUnitId = adUnitId;
    return added;
}

void LocalAdNetwork::createView(AdViewFormat format, const std::string& adUnitId, AdViewPosition position) {
    if (adUnitId.empty()) {
        queue(
            [this, format] { emit(handlers(format).loadFailed, std::string(), AdErrorCode::InvalidAdUnit); });
        return;
    }
    ViewSlot& slot = view(format, adUnitId);
    slot.position = position;
    // A repeated call moves the view but does not disturb a load, a retry wait or a finished view.
    if (slot.state == LoadState::Empty) {
        slot.state = LoadState::Loading;
        slot.secondsLeft = settings_.loadDelaySeconds;
    }
}

void LocalAdNetwork::setViewBackgroundColor(AdViewFormat format, const std::string& adUnitId, AdColor color) {
    view(format, adUnitId).backgroundColor = color;
}

void LocalAdNetwork::showView(AdViewFormat format, const std::string& adUnitId) {
    ViewSlot& slot = view(format, adUnitId);
    // The creative changes only when a hidden view becomes shown; repeated calls keep the current
    // one.
    if (!slot.shown) {
        slot.creative = creatives_++;
    }
    slot.shown = true;
}

// The load state is kept, so a ready view reappears at the next showView without loading again.
void LocalAdNetwork::hideView(AdViewFormat format, const std::string& adUnitId) {
    view(format, adUnitId).shown = false;
}

std::optional<AdErrorCode> LocalAdNetwork::drawLoadResult() {
    // Half of the failures are empty fills, the rest are split between the two network faults.
    static constexpr AdErrorCode kFailures[] = {AdErrorCode::NoFill, AdErrorCode::NoFill,
                                                AdErrorCode::NetworkTimeout, AdErrorCode::NetworkError};
    const float draw = random_.value();
    // With a fill rate of 0.9, a draw of 0.5 succeeds and 0.95 fails. The first test makes a rate
    // of 1 certain, even if the draw can be exactly 1.
    if (settings_.fillRate >= 1.0f || draw < settings_.fillRate) {
        return std::nullopt;
    }
    return kFailures[random_.range(0, 4)];
}

void LocalAdNetwork::deliverEvents(float realSeconds) {
    // Negative and NaN times count as zero, so a timer can never be lengthened.
    const float seconds = realSeconds > 0.0f ? realSeconds : 0.0f;
    // Handlers may call back into the network; what they cause goes out at the next call.
    std::vector<Notification> due = std::exchange(pending_, {});
    if (initializeRequested_) {
        initializeRequested_ = false;
        due.push_back([this] { emit(initializedHandler()); });
    }
    advanceFullScreenLoads(seconds, due);
    advanceViewLoads(seconds, due);
    advanceRewardedCountdown(seconds, due);
    // Runs after all timers have advanced, so a handler that loads, shows or closes something
    // cannot change the slots while the loops above walk over them. The order is earlier queued
    // events, initialisation, full-screen loads, views, then the reward.
    for (const Notification& notification : due) {
        notification();
    }
}

void LocalAdNetwork::advanceFullScreenLoads(float seconds, std::vector<Notification>& due) {
    for (auto& [key, slot] : fullScreenSlots_) {
        if (slot.state != LoadState::Loading) {
            continue;
        }
        // With a delay of 1 second and steps of 0.4 the rest goes 0.6, 0.2, -0.2, so the result
        // falls in the third call.
        slot.secondsLeft -= seconds;
        if (slot.secondsLeft > 0.0f) {
            continue;
        }
        const FullScreenAdFormat format = key.first;
        const std::string adUnitId = key.second;
        if (const std::optional<AdErrorCode> failure = drawLoadResult()) {
            // Back to the empty state, so the game may request again. Unlike views, full-screen
            // advertisements are not retried by themselves.
            slot = {};
            due.push_back([this, format, adUnitId, code = *failure] {
                emit(handlers(format).loadFailed, adUnitId, code);
            });
        } else {
            // Ready is set before the notification runs, so the loaded handler can call show
            // straight away.
            slot = {LoadState::Ready, 0.0f};
            due.push_back([this, format, adUnitId] { emit(handlers(format).loaded, adUnitId); });
        }
    }
}

// Views load whether or not they are shown, and a failed one tries again without a new request.
void LocalAdNetwork::advanceViewLoads(float seconds, std::vector<Notification>& due) {
    for (ViewSlot& slot : views_) {
        if (slot.state != LoadState::Loading && slot.state != LoadState::WaitingToRetry) {
            continue;
        }
        slot.secondsLeft -= seconds;
        if (slot.secondsLeft > 0.0f) {
            continue;
        }
        // The end of the wait starts a fresh load with its full delay and no notification. The
        // draw is left to a later call, even with a delay of 0.
        if (slot.state == LoadState::WaitingToRetry) {
            slot.state = LoadState::Loading;
            slot.secondsLeft = settings_.loadDelaySeconds;
            continue;
        }
        const AdViewFormat format = slot.format;
        const std::string adUnitId = slot.adUnitId;
        if (const std::optional<AdErrorCode> failure = drawLoadResult()) {
            slot.state = LoadState::WaitingToRetry;
            slot.secondsLeft = kViewRetrySeconds;
            due.push_back([this, format, adUnitId, code = *failure] {
                emit(handlers(format).loadFailed, adUnitId, code);
            });
        } else {
            slot.state = LoadState::Ready;
            due.push_back([this, format, adUnitId] { emit(handlers(format).loaded, adUnitId); });
        }
    }
}

void LocalAdNetwork::advanceRewardedCountdown(float seconds, std::vector<Notification>& due) {
    // The watchedToEnd test makes sure the reward goes out once, although the advertisement stays
    // on screen until it is closed.
    if (!onScreen_ || onScreen_->format != FullScreenAdFormat::Rewarded || onScreen_->watchedToEnd) {
        return;
    }
    // With 5 seconds and steps of 2 the countdown shows 3, 1 and 0, and the third call grants the
    // reward. The lower bound keeps the displayed time from going negative.
    onScreen_->secondsLeft = std::max(0.0f, onScreen_->secondsLeft - seconds);
    if (onScreen_->secondsLeft > 0.0f) {
        return;
    }
    onScreen_->watchedToEnd = true;
    due.push_back([this, adUnitId = onScreen_->adUnitId] {
        emit(handlers(FullScreenAdFormat::Rewarded).rewardReceived, adUnitId, kLocalReward);
    });
}

std::vector<AdViewOnScreen> LocalAdNetwork::visibleViews() const {
    std::vector<AdViewOnScreen> visible;
    for (const ViewSlot& slot : views_) {
        // A view shown before its load ends is left out, then appears by itself once it is ready.
        if (slot.shown && slot.state == LoadState::Ready) {
            visible.push_back(
                {slot.format, slot.adUnitId, slot.position, slot.backgroundColor, slot.creative});
        }
    }
    return visible;
}

void LocalAdNetwork::closeFullScreenAd() {
    if (!onScreen_) {
        return;
    }
    // Format and identifier are copied first because the reset destroys them. Without an
    // advertisement on screen the countdown stops, so closing early forfeits the reward.
    const FullScreenAdFormat format = onScreen_->format;
    const std::string adUnitId = onScreen_->adUnitId;
    onScreen_.reset();
    queue([this, format, adUnitId] { emit(handlers(format).hidden, adUnitId); });
}

void LocalAdNetwork::clickFullScreenAd() {
    if (!onScreen_) {
        return;
    }
    queue([this, format = onScreen_->format, adUnitId = onScreen_->adUnitId] {
        emit(handlers(format).clicked, adUnitId);
    });
}

void LocalAdNetwork::clickView(AdViewFormat format) {
    // If several views of the format are visible, the tap goes to the one created first; if none
    // is, nothing happens.
    for (const ViewSlot& slot : views_) {
        if (slot.format == format && slot.shown && slot.state == LoadState::Ready) {
            queue([this, format, adUnitId = slot.adUnitId] { emit(handlers(format).clicked, adUnitId); });
            return;
        }
    }
}
