/*
 * Turns each call on the ad network into an entry of one call log, and turns each trigger into a
 * notification built from what those calls left behind. Load, show and the view calls store their
 * ad unit identifier in a slot indexed by format; the triggers read that slot back, so a trigger
 * fired before such a call passes an empty identifier. The ready flags have slots of their own,
 * changed by show, setReady and triggerLoaded.
 */
#include "ads/scripted_ad_network.hpp"

#include <algorithm>
#include <cstddef>

namespace {

// The enumerator's own value is the array index: it must stay within 0 to 2 here, and 0 to 1 for
// view formats, the sizes of the member arrays.
std::size_t slot(FullScreenAdFormat format) {
    return static_cast<std::size_t>(format);
}
std::size_t slot(AdViewFormat format) {
    return static_cast<std::size_t>(format);
}

// Both views become strings first because a string and a string_view cannot be joined with +.
// "load" and "Interstitial" give "load Interstitial", the exact text that count compares.
std::string named(std::string_view operation, std::string_view format) {
    return std::string(operation) + " " + std::string(format);
}

} // namespace

void ScriptedAdNetwork::record(std::string what, const std::string& adUnitId) {
    calls_.push_back({std::move(what), adUnitId});
}

void ScriptedAdNetwork::initialize() {
    record("initialize", {});
}

void ScriptedAdNetwork::load(FullScreenAdFormat format, const std::string& adUnitId) {
    fullScreenAdUnit_[slot(format)] = adUnitId;
    record(named("load", adFormatName(format)), adUnitId);
}

bool ScriptedAdNetwork::isReady(FullScreenAdFormat format, const std::string& adUnitId) const {
    // Appends directly because record is not const; calls_ is mutable for this line. Asking leaves
    // the remembered ad unit alone, so a later trigger still passes the one from the last load or
    // show.
    calls_.push_back({named("isReady", adFormatName(format)), adUnitId});
    return ready_[slot(format)];
}

void ScriptedAdNetwork::show(FullScreenAdFormat format, const std::string& adUnitId) {
    fullScreenAdUnit_[slot(format)] = adUnitId;
    // From here isReady answers false until setReady or triggerLoaded sets the flag again; the
    // display triggers do not touch it.
    ready_[slot(format)] = false;
    record(named("show", adFormatName(format)), adUnitId);
}

void ScriptedAdNetwork::createView(AdViewFormat format, const std::string& adUnitId,
                                   AdViewPosition position) {
    viewAdUnit_[slot(format)] = adUnitId;
    record(named("createView", adFormatName(format)) + " " + std::string(adPositionName(position)), adUnitId);
}

void ScriptedAdNetwork::setViewBackgroundColor(AdViewFormat format, const std::string& adUnitId,
                                               AdColor color) {
    viewAdUnit_[slot(format)] = adUnitId;
    viewColor_[slot(format)] = color;
    record(named("setViewBackgroundColor", adFormatName(format)), adUnitId);
}

void ScriptedAdNetwork::showView(AdViewFormat format, const std::string& adUnitId) {
    viewAdUnit_[slot(format)] = adUnitId;
    record(named("showView", adFormatName(format)), adUnitId);
}

void ScriptedAdNetwork::hideView(AdViewFormat format, const std::string& adUnitId) {
    viewAdUnit_[slot(format)] = adUnitId;
    record(named("hideView", adFormatName(format)), adUnitId);
}

std::vector<std::string> ScriptedAdNetwork::callNames() const {
    std::vector<std::string> names;
    names.reserve(calls_.size());
    for (const Call& call : calls_) {
        names.push_back(call.what);
    }
    return names;
}

// Matches the whole text, not a prefix: after one "load Rewarded", count("load") is 0 and
// count("load Rewarded") is 1.
int ScriptedAdNetwork::count(std::string_view what) const {
    return static_cast<int>(
        std::count_if(calls_.begin(), calls_.end(), [what](const Call& call) { return call.what == what; }));
}

AdColor ScriptedAdNetwork::viewBackgroundColor(AdViewFormat format) const {
    return viewColor_[slot(format)];
}

// Changes the answer silently: nothing is logged and no handler runs, unlike triggerLoaded.
void ScriptedAdNetwork::setReady(FullScreenAdFormat format, bool ready) {
    ready_[slot(format)] = ready;
}

void ScriptedAdNetwork::completeInitialization() {
    emit(initializedHandler());
}

void ScriptedAdNetwork::triggerLoaded(FullScreenAdFormat format) {
    // Set before the notification, so a handler that asks isReady at once already gets true.
    ready_[slot(format)] = true;
    // The identifier goes out as a copy, here and in the other triggers, because a handler may
    // call load or show and overwrite the slot while the notification is still being handled.
    emit(handlers(format).loaded, std::string(fullScreenAdUnit_[slot(format)]));
}

// Leaves the ready flag as it was; a test that wants the format not ready after a failure sets
// that itself.
void ScriptedAdNetwork::triggerLoadFailed(FullScreenAdFormat format, AdErrorCode code) {
    emit(handlers(format).loadFailed, std::string(fullScreenAdUnit_[slot(format)]), code);
}

void ScriptedAdNetwork::triggerDisplayed(FullScreenAdFormat format) {
    emit(handlers(format).displayed, std::string(fullScreenAdUnit_[slot(format)]));
}

void ScriptedAdNetwork::triggerDisplayFailed(FullScreenAdFormat format, AdErrorCode code) {
    emit(handlers(format).displayFailed, std::string(fullScreenAdUnit_[slot(format)]), code);
}

void ScriptedAdNetwork::triggerClicked(FullScreenAdFormat format) {
    emit(handlers(format).clicked, std::string(fullScreenAdUnit_[slot(format)]));
}

void ScriptedAdNetwork::triggerHidden(FullScreenAdFormat format) {
    emit(handlers(format).hidden, std::string(fullScreenAdUnit_[slot(format)]));
}

void ScriptedAdNetwork::triggerRevenuePaid(FullScreenAdFormat format, double revenue) {
    emit(handlers(format).revenuePaid, std::string(fullScreenAdUnit_[slot(format)]), revenue);
}

void ScriptedAdNetwork::triggerRewardReceived(const AdReward& reward) {
    // Takes no format parameter, since the reward always goes to the handlers and ad unit of the
    // Rewarded slot.
    const FullScreenAdFormat format = FullScreenAdFormat::Rewarded;
    emit(handlers(format).rewardReceived, std::string(fullScreenAdUnit_[slot(format)]), reward);
}

void ScriptedAdNetwork::triggerViewLoaded(AdViewFormat format) {
    emit(handlers(format).loaded, std::string(viewAdUnit_[slot(format)]));
}

void ScriptedAdNetwork::triggerViewLoadFailed(AdViewFormat format, AdErrorCode code) {
    emit(handlers(format).loadFailed, std::string(viewAdUnit_[slot(format)]), code);
}

void ScriptedAdNetwork::triggerViewClicked(AdViewFormat format) {
    emit(handlers(format).clicked, std::string(viewAdUnit_[slot(format)]));
}
