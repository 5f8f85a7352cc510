/*
 * Holds decibel levels by parameter name and turns a group's level into a linear gain. GroupGain()
 * goes from group to parameter to decibels on each call, so a new level counts at once. A
 * parameter has to be exposed, or named in AddGroup(), before SetFloat() takes it.
 */
#include "platform/engine/AudioMixer.h"

#include <cmath>

#include "platform/engine/Console.h"

namespace engine {

void AudioMixer::ExposeParameter(const std::string& parameter, float decibels) { parameters_[parameter] = decibels; }

bool AudioMixer::SetFloat(const std::string& parameter, float decibels) {
    auto found = parameters_.find(parameter);
    if (found == parameters_.end()) {
        Console::Warning("mixer \"" + name_ + "\" has no exposed parameter \"" + parameter + "\"");
        return false;
    }
    found->second = decibels;
    return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& decibels) const {
    auto found = parameters_.find(parameter);
    if (found == parameters_.end()) return false;
    decibels = found->second;
    return true;
}

void AudioMixer::AddGroup(const std::string& group, const std::string& volumeParameter) {
    groups_[group] = volumeParameter;
    // Keeps a level that was exposed earlier; a new parameter starts at 0 dB, a gain of 1.
    parameters_.try_emplace(volumeParameter, 0.0f);
}

float AudioMixer::GroupGain(const std::string& group) const {
    auto found = groups_.find(group);
    if (found == groups_.end()) return 1;
    float decibels = 0;
    return GetFloat(found->second, decibels) ? DecibelsToGain(decibels) : 1;
}

float AudioMixer::DecibelsToGain(float decibels) {
    // Written as a negation so that NaN also ends up silent.
    if (!(decibels > kSilenceDecibels)) return 0;
    // -20 dB gives 0.1.
    return std::pow(10.0f, decibels / 20.0f);
}

}  // namespace engine
