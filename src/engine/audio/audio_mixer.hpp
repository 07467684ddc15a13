#pragma once
// The game's mixer: named groups in a tree under "Master", each with a level in decibels, and exposed
// parameters that name a group's level so that settings can drive it ("Music", "Sound").
// A source routed to a group is heard at its volume times the gains of the group and of every group
// above it; a group's gain is 10^(dB/20), and the floor of -80 dB is silence (gain 0).
//
// The engine's AudioSystem owns one mixer (AudioSystem::mixer()); components hold it as Ref<AudioMixer>.
// Level changes reach playing sources at the end of the frame.
#include "engine/core/handle.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixer final : public Entity {
public:
    static constexpr std::string_view kMasterGroup = "Master";
    static constexpr std::string_view kMusicGroup = "Music";
    static constexpr std::string_view kSoundGroup = "Sound";
    static constexpr float kMinimumDecibels = -80.0f; // silence
    static constexpr float kMaximumDecibels = 20.0f;  // gain 10

    // "Master" with "Music" and "Sound" below it, all at 0 dB; "Music" and "Sound" are exposed
    // parameters of the groups of the same names.
    AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // A new group at 0 dB under `parent`; false (and a warning) when the name is taken or empty, or the
    // parent is unknown.
    bool addGroup(std::string name, std::string_view parent = kMasterGroup);
    bool hasGroup(std::string_view name) const;
    // Makes `parameter` drive the level of `group`; false (and a warning) for an unknown group or a
    // parameter name already in use.
    bool exposeParameter(std::string parameter, std::string_view group);

    // Sets an exposed level in dB, clamped to -80..20 (-infinity gives -80). False, with a warning and
    // nothing changed, for an unknown parameter or NaN.
    bool setFloat(std::string_view parameter, float decibels);
    // The exposed level in dB; false (and `decibels` untouched) for an unknown parameter.
    bool getFloat(std::string_view parameter, float& decibels) const;

    // Linear gain of a group with every group above it: 1 at 0 dB everywhere. An empty or unknown name
    // is the master group.
    float groupGain(std::string_view group) const;

    // 10^(dB/20); 0 at or below -80 dB.
    static float decibelsToGain(float decibels);
    // 20 * log10(gain), clamped to -80..20; a gain of 0 (or below) is -80 dB.
    static float gainToDecibels(float gain);

private:
    struct Group {
        std::string name;
        int parent = -1; // index into groups_; -1 for the master
        float decibels = 0.0f;
        float gain = 1.0f; // decibelsToGain(decibels), kept: every source asks for it every frame
    };
    struct Parameter {
        std::string name;
        int group = 0;
    };
    int findGroup(std::string_view name) const;
    const Parameter* findParameter(std::string_view name) const;

    std::vector<Group> groups_;
    std::vector<Parameter> parameters_;
};

} // namespace engine
