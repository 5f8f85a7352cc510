/*
 * Runs the lucky-draw scene as three tabs, with one page shown at a time. Awake wires the buttons
 * and registers the instance, Start lays out the bottom bar and opens the page named by
 * sDeafultPage, and tab changes then go through Select, which hides the old page, shows the new
 * one and restarts the tab animation. Tabs and the home button are refused while the active page
 * reports a spin. The static members outlive the scene, so the page can be chosen before it loads
 * and IsTimeValid asked after it is gone.
 */
#include "luckydraw/LuckyDrawMenu.h"

#include "ads/AdCtrl.h"
#include "economy/JsonDataMgr.h"
#include "economy/LDDataCtrl.h"
#include "economy/LDGetRewardPanel.h"
#include "foundation/Log.h"
#include "luckydraw/GGKPanel.h"
#include "luckydraw/SlotMachine.h"
#include "luckydraw/SpinWheel.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Button.h"
#include "platform/engine/DeviceClock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"

namespace {

void SetX(engine::GameObject* object, float x) {
    auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    engine::Vector2 at = rect->anchoredPosition();
    at.x = x;
    rect->SetAnchoredPosition(at);
}

void SetWidth(engine::GameObject* object, float width) {
    auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    engine::Vector2 size = rect->sizeDelta();
    size.x = width;
    rect->SetSizeDelta(size);
}

engine::GameObject* ObjectOf(engine::Component* component) { return component ? &component->gameObject() : nullptr; }

}  // namespace

int64_t LuckyDrawMenu::NowSeconds() { return static_cast<int64_t>(engine::DeviceClock::UtcNow().UnixSeconds()); }

// False while the scene has never been shown, since lastShowTime is then 0. The comparison is
// strict: 300 seconds after the stamp still answers false, 301 answers true. A device clock set
// back behind the stamp gives a negative difference, so that is false too.
bool LuckyDrawMenu::IsTimeValid() { return lastShowTime > 0 && NowSeconds() - lastShowTime > kReopenSeconds; }

void LuckyDrawMenu::Awake() {
    if (!LDDataCtrl::bInit) LDDataCtrl::InitData();
    LDDataCtrl::s_IsCheckRefresh = false;
    sFirstShow = 1;
    sInstance = this;
    if (lhjBtn.valid()) lhjBtn->onClick.AddListener([this] { OnSelLhj(); });
    if (zzpBtn.valid()) zzpBtn->onClick.AddListener([this] { OnSelZzp(); });
    if (ggkBtn.valid()) ggkBtn->onClick.AddListener([this] { OnSelGgk(); });
    if (homeBtn.valid()) homeBtn->onClick.AddListener([this] { OnClickHome(); });
    lastShowTime = NowSeconds();
    if (AdCtrl* ads = AdCtrl::instance.get()) ads->ShowBannerAd(false);
}

void LuckyDrawMenu::OnDestroy() {
    // Another menu may already have registered itself; clearing only our own entry keeps that
    // registration.
    if (sInstance.get() == this) sInstance = nullptr;
}

void LuckyDrawMenu::Start() {
    // The bottom bar: three equal tabs across the width of their parent.
    if (lhjBtn.valid()) {
        if (auto* parent = lhjBtn->transform().parent()) {
            if (auto* rect = parent->gameObject().GetComponent<engine::RectTransform>())
                panelWidth = rect->sizeDelta().x;
        }
    }
    // With the default width of 1080 a third is 360: the tabs are 352 wide, the outer two stand at
    // -360 and 360, and the split lines at -180 and 180 fall into the gaps. The middle tab is
    // resized but not moved.
    const float third = panelWidth / 3;
    // Each tab leaves a gap at its borders for the split lines, so no line lies over a tab.
    constexpr float kSplitGap = 8;
    for (engine::Button* button : {lhjBtn.get(), zzpBtn.get(), ggkBtn.get()})
        SetWidth(ObjectOf(button), third - kSplitGap);
    SetWidth(selPartObj.get(), third);
    SetX(ObjectOf(lhjBtn.get()), -third);
    SetX(ObjectOf(ggkBtn.get()), third);
    SetX(leftSplitObj.get(), -panelWidth / 6);
    SetX(rightSplitObj.get(), panelWidth / 6);
    // A value other than 0 or 1, the initial -1 included, opens the scratch cards.
    if (sDeafultPage == 0) {
        OnSelLhj();
    } else if (sDeafultPage == 1) {
        OnSelZzp();
    } else {
        OnSelGgk();
    }
}

bool LuckyDrawMenu::IsInSpining() const {
    // The first active page, looking at scratch cards, wheel, slot machine in turn.
    auto active = [](const engine::Component* page) { return page && page->gameObject().activeSelf(); };
    if (active(ggkGamePanel.get())) return ggkGamePanel->IsSpin();
    if (active(zzpGamePanel.get())) return zzpGamePanel->IsSpin();
    if (active(lhjGamePanel.get())) return lhjGamePanel->IsSpin();
    return false;
}

void LuckyDrawMenu::OnSelLhj() { Select(0); }
void LuckyDrawMenu::OnSelZzp() { Select(1); }
void LuckyDrawMenu::OnSelGgk() { Select(2); }

void LuckyDrawMenu::Select(int index) {
    // This check has to come before HideGamePanel, because IsInSpining asks only an active page. A
    // tap on the tab already open stops here too, so it does not reset that page, and a refused
    // tap leaves selPartIndex as it was.
    if (IsInSpining() || selPartIndex == index) return;
    selPartIndex = index;
    // For a width of 1080, index 0, 1 and 2 put the marker at -360, 0 and 360.
    SetX(selPartObj.get(), (index - 1) * panelWidth / 3);
    HideGamePanel();
    engine::Button* buttons[3] = {lhjBtn.get(), zzpBtn.get(), ggkBtn.get()};
    if (index == 0 && lhjGamePanel.valid()) {
        lhjGamePanel->gameObject().SetActive(true);
        lhjGamePanel->ResetGame();
    } else if (index == 1 && zzpGamePanel.valid()) {
        zzpGamePanel->gameObject().SetActive(true);
        zzpGamePanel->ResetGame();
    } else if (index == 2 && ggkGamePanel.valid()) {
        ggkGamePanel->gameObject().SetActive(true);
        ggkGamePanel->UpdateList();
    }
    if (bottomSelAni.valid()) bottomSelAni->Play("BottomPart");
    if (engine::Button* chosen = buttons[index]) {
        if (auto* animator = chosen->gameObject().GetComponent<engine::Animator>()) {
            animator->SetEnabled(true);
            animator->Play("BtnAnimation");
        }
    }
}

void LuckyDrawMenu::HideGamePanel() {
    for (engine::GameObject* panel :
         {ObjectOf(lhjGamePanel.get()), ObjectOf(zzpGamePanel.get()), ObjectOf(ggkGamePanel.get())}) {
        if (panel) panel->SetActive(false);
    }
    for (engine::Button* button : {lhjBtn.get(), zzpBtn.get(), ggkBtn.get()}) {
        if (!button) continue;
        // The animator is stopped before the scale is reset, or it could write its animated scale
        // back over it. Select enables the chosen tab's animator again.
        if (auto* animator = button->gameObject().GetComponent<engine::Animator>()) animator->SetEnabled(false);
        button->transform().SetLocalScale({1, 1, 1});
    }
}

void LuckyDrawMenu::ShowGetRewardPanel(int rewardID) {
    // The row supplies the type and value to show. An unknown id or an unset panel is logged and
    // nothing opens.
    const CLDRewardPool* row = JsonDataMgr::GetRewardPool(rewardID);
    if (!row || !getRewardPanel.valid()) {
        Log::printc("LuckyDrawMenu.ShowGetRewardPanel: no row or panel for", rewardID);
        return;
    }
    getRewardPanel->ShowReward(rewardID, row->m_RewardType, row->m_Value);
}

void LuckyDrawMenu::OnClickHome() {
    if (IsInSpining()) return;
    // Stamped on leaving as well as in Awake, so the wait tested by IsTimeValid counts from the
    // departure, however long the visit was.
    lastShowTime = NowSeconds();
    gameObject().engine().LoadScene(kGameScene);
}

void LuckyDrawMenu::ShowBtns(bool bShow) {
    if (bottomPart.valid()) bottomPart->SetActive(bShow);
    if (homeBtn.valid()) homeBtn->gameObject().SetActive(bShow);
}
