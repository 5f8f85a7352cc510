#pragma once
// A mixer with exposed float parameters in decibels (group volumes, mostly). Sources
// name a group; a group's volume parameter turns into the gain a back-end applies.
// A level at or below kSilenceDecibels is silent.
#include <map>
#include <string>

namespace engine {

class AudioMixer {
public:
    static constexpr float kSilenceDecibels = -80;

    explicit AudioMixer(std::string name = "Mixer") : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    void ExposeParameter(const std::string& parameter, float decibels = 0);
    // Only exposed parameters: another name gives false and a warning on the console.
    bool SetFloat(const std::string& parameter, float decibels);
    bool GetFloat(const std::string& parameter, float& decibels) const;

    // A group whose volume is the named exposed parameter.
    void AddGroup(const std::string& group, const std::string& volumeParameter);
    // The linear gain of a group (1 for an unknown group or one without a parameter).
    float GroupGain(const std::string& group) const;
    static float DecibelsToGain(float decibels);

private:
    std::string name_;
    std::map<std::string, float> parameters_;
    std::map<std::string, std::string> groups_;
};

}  // namespace engine
