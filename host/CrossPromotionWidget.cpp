#include "host/CrossPromotionWidget.h"

#include "foundation/Log.h"
#include "host/CompanySDKInterfaces.h"
#include "host/CrossPromotionSdk.h"
#include "platform/engine/Application.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RawImage.h"
#include "platform/engine/Text.h"
#include "platform/engine/Texture2D.h"
#include "platform/video/VideoPlayer.h"

void CrossPromotionWidget::Start() {
    if (m_VideoPlayer.valid()) {
        // Playback waits for Show, which sets the url first and then calls Play.
        m_VideoPlayer->playOnAwake = false;
        m_VideoPlayer->isLooping = true;
    }
    if (m_VerifiedDialog.valid()) {
        if (auto* button = m_VerifiedDialog->GetComponentInChildren<engine::Button>()) {
            // The handle is copied into the listener and checked at click time, since the dialog
            // may be gone by then.
            engine::Handle<engine::GameObject> dialog = m_VerifiedDialog;
            button->onClick.AddListener([dialog] {
                if (dialog.valid()) dialog->SetActive(false);
            });
        }
    }
    if (m_Icon.valid()) {
        if (auto* button = m_Icon->gameObject().GetComponent<engine::Button>()) {
            button->onClick.AddListener([this] { OnIconClicked(); });
        }
    }
}

void CrossPromotionWidget::UpdateUI(int type) {
    // Must be set before GetNextAd, because Show drops an advert while this is false.
    isShowUI = true;
    showType = type;
    GetNextAd();
}

void CrossPromotionWidget::GetNextAd() {
    mAdInfo = nullptr;
    if (m_Icon.valid()) m_Icon->gameObject().SetActive(false);
    CrossPromotionSdk* sdk = CrossPromotionSdk::Instance();
    // The callback holds a handle, not a bare this, so an answer that arrives after the widget is
    // destroyed is ignored.
    engine::Handle<CrossPromotionWidget> self(this);
    const bool coming = sdk && sdk->GetNextAd([self](std::shared_ptr<CrossPromotionAdInfo> info) {
        if (self.valid()) self->Show(std::move(info));
    });
    if (!coming) HideObj();
}

void CrossPromotionWidget::HideObj() {
    isShowUI = false;
    if (mainPartObj.valid()) mainPartObj->SetActive(false);
}

void CrossPromotionWidget::Show(std::shared_ptr<CrossPromotionAdInfo> info) {
    if (!isShowUI || !info) return;
    if (mainPartObj.valid()) mainPartObj->SetActive(true);
    Log::printc("got ad " + info->id);
    // Set before DoShowStatic, which reads the advert from here and reports nothing while it is
    // null.
    mAdInfo = info;
    if (m_Icon.valid()) m_Icon->texture = info->image;
    if (m_InfoText.valid()) m_InfoText->text = info->gameName;
    if (m_SloganText.valid()) m_SloganText->text = info->adSlogan;
    DoShowStatic();
    if (!info->videoSavePath.empty() && m_VideoPlayer.valid()) {
        m_VideoPlayer->gameObject().SetActive(true);
        m_VideoPlayer->url = info->videoSavePath;
        m_VideoPlayer->Play();
        ApplyVideoTexture();
        // The icon stays hidden on this path until ApplyVideoTexture has a video picture to put on
        // it.
        return;
    }
    if (m_Icon.valid()) m_Icon->gameObject().SetActive(true);
    if (m_VideoPlayer.valid()) {
        m_VideoPlayer->Stop();
        m_VideoPlayer->gameObject().SetActive(false);
    }
}

void CrossPromotionWidget::ApplyVideoTexture() {
    // Hiding the slot or the player ends the retries here, as no further call is scheduled.
    if (!m_VideoPlayer.valid() || !m_VideoPlayer->gameObject().activeInHierarchy()) return;
    if (m_VideoPlayer->texture()) {
        if (m_Icon.valid()) {
            m_Icon->texture = m_VideoPlayer->texture();
            m_Icon->gameObject().SetActive(true);
        }
        return;
    }
    // A video that could not be opened never gets a picture: stop asking.
    if (m_VideoPlayer->failed()) return;
    // Looks again after 0.1 s: a picture that is ready 0.25 s after Play is found on the fourth
    // look, at about 0.3 s.
    Invoke([this] { ApplyVideoTexture(); }, kVideoTextureRetrySeconds);
}

void CrossPromotionWidget::OnIconClicked() {
    Log::printc("...............OnIconClicked: info=" + (mAdInfo ? mAdInfo->ToString() : std::string("null")));
    if (!mAdInfo) return;
    // Both click reports are made before the link opens, as that can send the game to the
    // background.
    if (CrossPromotionSdk* sdk = CrossPromotionSdk::Instance()) sdk->ClientClickAd(mAdInfo->packageName);
    DoClickStatic();
    engine::Application::OpenURL(mAdInfo->promoteLink);
}

void CrossPromotionWidget::DoShowStatic() {
    if (!mAdInfo) return;
    Log::printc(mAdInfo->backup1, "mAdInfo.backup1");
    CompanySDKInterfaces::Statistics::Upload103Statistics(CrossPromotionSdk::kStatFunID, kShowStat, mAdInfo->backup1,
                                                          "", "");
}

void CrossPromotionWidget::DoClickStatic() {
    if (!mAdInfo) return;
    CompanySDKInterfaces::Statistics::Upload103Statistics(CrossPromotionSdk::kStatFunID, kClickStat, mAdInfo->backup1,
                                                          "", "");
}
