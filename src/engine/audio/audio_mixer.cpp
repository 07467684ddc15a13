/*
 * Holds a tree of volume groups and the named parameters that set their levels. setFloat stores a
 * group's decibels together with the linear gain made from them, and groupGain multiplies those
 * stored gains from a group up to the root. Groups and parameters refer to groups by index, so
 * entries in the group vector must keep their positions.
 */
#include "engine/audio/audio_mixer.hpp"

#include "engine/log/log.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

AudioMixer::AudioMixer() {
    // The root is pushed directly because addGroup demands an existing parent. It must stay at
    // index 0, where groupGain falls back, and its parent -1 ends the walk there.
    groups_.push_back({std::string(kMasterGroup), -1, 0.0f, 1.0f});
    addGroup(std::string(kMusicGroup));
    addGroup(std::string(kSoundGroup));
    exposeParameter(std::string(kMusicGroup), kMusicGroup);
    exposeParameter(std::string(kSoundGroup), kSoundGroup);
}

bool AudioMixer::addGroup(std::string name, std::string_view parent) {
    const int parentIndex = findGroup(parent);
    if (name.empty() || findGroup(name) >= 0 || parentIndex < 0) {
        log::warning("Audio mixer: cannot add group \"" + name + "\" under \"" + std::string(parent) +
                     "\" (empty or taken name, or unknown parent)");
        return false;
    }
    // The parent already exists, so its index is lower than the new group's; the chain can
    // therefore form no cycle.
    groups_.push_back({std::move(name), parentIndex, 0.0f, 1.0f});
    return true;
}

bool AudioMixer::hasGroup(std::string_view name) const {
    return findGroup(name) >= 0;
}

bool AudioMixer::exposeParameter(std::string parameter, std::string_view group) {
    const int groupIndex = findGroup(group);
    if (parameter.empty() || findParameter(parameter) || groupIndex < 0) {
        log::warning("Audio mixer: cannot expose \"" + parameter + "\" for group \"" + std::string(group) +
                     "\" (empty or taken name, or unknown group)");
        return false;
    }
    // Only the parameter name must be unique; several parameters may drive one group.
    parameters_.push_back({std::move(parameter), groupIndex});
    return true;
}

bool AudioMixer::setFloat(std::string_view parameter, float decibels) {
    const Parameter* found = findParameter(parameter);
    if (!found) {
        log::warning("Audio mixer has no exposed parameter \"" + std::string(parameter) + "\"");
        return false;
    }
    // Checked before the clamp, which would pass NaN on into the stored level.
    if (std::isnan(decibels)) {
        log::warning("Audio mixer: NaN refused for \"" + std::string(parameter) + "\"");
        return false;
    }
    Group& group = groups_[static_cast<std::size_t>(found->group)];
    group.decibels = std::clamp(decibels, kMinimumDecibels, kMaximumDecibels);
    group.gain = decibelsToGain(group.decibels);
    return true;
}

bool AudioMixer::getFloat(std::string_view parameter, float& decibels) const {
    const Parameter* found = findParameter(parameter);
    if (!found) {
        return false;
    }
    decibels = groups_[static_cast<std::size_t>(found->group)].decibels;
    return true;
}

float AudioMixer::groupGain(std::string_view group) const {
    // An unknown name gives -1, raised to 0, so it gets the root's gain.
    int index = std::max(findGroup(group), 0);
    float gain = 1.0f;
    while (index >= 0) {
        const Group& current = groups_[static_cast<std::size_t>(index)];
        // A group at gain 0.5 under a root at 0.5 gives 0.25; a zero anywhere in the chain
        // silences it.
        gain *= current.gain;
        index = current.parent;
    }
    return gain;
}

float AudioMixer::decibelsToGain(float decibels) {
    // The minimum counts as full silence, exactly 0. Written as a negation so that NaN, which
    // fails any comparison, lands here too.
    if (!(decibels > kMinimumDecibels)) {
        return 0.0f;
    }
    // Within the limits, -20 decibels gives 10^-1 = 0.1 and 0 gives 1.
    return std::pow(10.0f, std::min(decibels, kMaximumDecibels) / 20.0f);
}

float AudioMixer::gainToDecibels(float gain) {
    // Keeps zero, negative and NaN gains away from log10, which has no finite result for them.
    if (!(gain > 0.0f)) {
        return kMinimumDecibels;
    }
    return std::clamp(20.0f * std::log10(gain), kMinimumDecibels, kMaximumDecibels);
}

int AudioMixer::findGroup(std::string_view name) const {
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        if (groups_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The pointer is valid only until parameters_ grows, so use it at once and do not store it.
const AudioMixer::Parameter* AudioMixer::findParameter(std::string_view name) const {
    for (const Parameter& parameter : parameters_) {
        if (parameter.name == name) {
            return &parameter;
        }
    }
    return nullptr;
}

} // namespace engine
