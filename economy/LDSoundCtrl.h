#pragma once
// The lucky-draw scene's sound effects on one audio source: the win sounds and the
// slot's start play over whatever sounds; the wheel's start, turning and stop sounds
// take the source's own clip, each replacing the one before. Follows the sound switch.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class LDSoundCtrl : public engine::Component {
public:
    static constexpr const char* kSoundStateKey = "SoundState";

    inline static engine::Handle<LDSoundCtrl> sInstance;

    // Set by the scene.
    engine::Handle<engine::AudioSource> audioSource;
    std::shared_ptr<engine::AudioClip> jacketPot;
    std::shared_ptr<engine::AudioClip> unJacketPot;
    std::shared_ptr<engine::AudioClip> slot;
    std::shared_ptr<engine::AudioClip> spin;
    std::shared_ptr<engine::AudioClip> spinStart;
    std::shared_ptr<engine::AudioClip> spinStop;
    std::shared_ptr<engine::AudioClip> popGGKPanel;

    void JacketPot() { PlayOnce(jacketPot); }
    void UnJacketPot() { PlayOnce(unJacketPot); }
    void PopGGKPanel() { PlayOnce(popGGKPanel); }
    void StartSlot() { PlayOnce(slot); }
    void Spin() { PlayAsClip(spin); }
    void SpinStart() { PlayAsClip(spinStart); }
    void SpinStop() { PlayAsClip(spinStop); }
    // Volume 1 when on, else 0.
    void SetSoundState(bool bOpen);

    void Awake() override;
    void OnDestroy() override;

private:
    void PlayOnce(const std::shared_ptr<engine::AudioClip>& clip);
    void PlayAsClip(const std::shared_ptr<engine::AudioClip>& clip);
};
