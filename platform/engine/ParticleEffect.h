#pragma once
// A short visual effect with a lifetime in game seconds. It plays when its object
// becomes active (unless playOnAwake is off) and, when it ends or is stopped, takes
// its stop action: by default it destroys its object, so effects spawned for every
// counted prop do not pile up.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"

namespace engine {

class ParticleEffect : public Component {
public:
    enum class StopAction { None, Disable, Destroy };

    float duration = 1;  // seconds
    bool loop = false;
    bool playOnAwake = true;
    StopAction stopAction = StopAction::Destroy;
    Color color = Color::White();
    float size = 1;
    int particleCount = 10;     // at most kMaxParticles
    std::vector<Color> colors;  // when given, particle i takes colors[i % size] instead of color
    float gravity = 0;          // particles sink by gravity * t * t / 2 (world units, t in seconds)
    static constexpr int kMaxParticles = 64;

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    float time() const { return time_; }
    // Progress through one run, 0..1, for drawing.
    float normalizedTime() const;

    void OnEnable() override;
    void Update() override;

private:
    bool playing_ = false;
    float time_ = 0;
};

}  // namespace engine
