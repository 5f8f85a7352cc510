#pragma once
// Switches the background music on or off; the switch is kept under "MusicState".
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class AudioSource;
}

class MusicManager : public engine::Component {
public:
    static constexpr const char* kMusicStateKey = "MusicState";

    inline static engine::Handle<MusicManager> s_Instance;

    // The music's audio source (on this object unless set).
    engine::Handle<engine::AudioSource> audioSource;

    void Start() override;
    void OnDestroy() override;
    // Volume 1 (on) or 0 (off) on the music's source.
    void SetState(bool bOpen);
};
