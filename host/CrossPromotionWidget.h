#pragma once
// The main menu's cross-promotion slot: the next advert of the client as a picture or
// a playing video with the app's name and slogan; a tap on it reports the click and
// opens the app's store page. It stays hidden while the client has nothing to show.
#include <memory>
#include <string>

#include "host/CrossPromotionAdInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class GameObject;
class RawImage;
class Text;
}  // namespace engine
namespace video {
class VideoPlayer;
}

class CrossPromotionWidget : public engine::Component {
public:
    static constexpr float kVideoTextureRetrySeconds = 0.1f;
    static constexpr const char* kShowStat = "cross_show";
    static constexpr const char* kClickStat = "cross_click";

    engine::Handle<engine::GameObject> mainPartObj;
    engine::Handle<engine::RawImage> m_Icon;
    engine::Handle<video::VideoPlayer> m_VideoPlayer;
    engine::Handle<engine::Text> m_InfoText;
    engine::Handle<engine::Text> m_SloganText;
    engine::Handle<engine::GameObject> m_VerifiedDialog;
    engine::Handle<engine::Text> m_VerifiedText;
    std::string m_ConfigJsonForEditor;

    std::shared_ptr<CrossPromotionAdInfo> mAdInfo;
    bool isShowUI = false;
    int showType = 1;

    // Binds the icon and the dialog button (the scene sets the references first).
    void Start() override;
    void UpdateUI(int type);
    void GetNextAd();
    void HideObj();
    void OnIconClicked();
    void DoShowStatic();
    void DoClickStatic();
    void ApplyVideoTexture();

private:
    void Show(std::shared_ptr<CrossPromotionAdInfo> info);
    bool retryingVideoTexture_ = false;
};
