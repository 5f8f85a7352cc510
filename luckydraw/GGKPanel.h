#pragma once
// The scratch-card tab: the list of today's cards not yet scratched (with a tile
// counting down to the next deal when few are left), and the open card. Three cards a
// day are free; after them a rewarded video unlocks three more.
#include <vector>

#include "host/CompanySDKInterfaces.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Template.h"

namespace engine {
class Button;
class GameObject;
class ScrollRect;
class Text;
class Transform;
}  // namespace engine

class ScratchCard;
class ThemeCard;

class GGKPanel : public engine::Component {
public:
    // The scratch radius in mask texels.
    static constexpr int scratchR = 90;
    static constexpr int kFreeCards = 3;
    static constexpr int kFewCards = 3;
    static constexpr float kCountdownSeconds = 0.2f;
    static constexpr float kListWidth = 1000;
    static constexpr float kListMargin = 390;
    static constexpr float kActionWidth = 1080;
    static constexpr float kActionHeight = 1980;
    static constexpr const char* kStatVideo = "ggk_video";
    // The statistics function id of the game's events.
    static constexpr int kStatFunID = CompanySDKInterfaces::Statistics::kGameFunID;

    // Set by the scene.
    engine::Template cloneCard;
    engine::Handle<engine::GameObject> cardRoot;
    engine::Handle<engine::ScrollRect> cardScrollRect;
    engine::Handle<engine::GameObject> cardViewPart;
    engine::Handle<engine::GameObject> actionViewPart;
    engine::Template cloneScratchCard;
    // Where an open card is made (the template's own place in the scene).
    engine::Handle<engine::GameObject> scratchCardRoot;
    engine::Handle<engine::Button> closeBtn;
    engine::Handle<ThemeCard> actionShowCard;
    engine::Handle<engine::GameObject> nextTimeCard;
    engine::Handle<engine::Text> nextTimeText;
    engine::Handle<engine::GameObject> unlockPanel;
    engine::Handle<engine::Button> unlockBtn;
    engine::Handle<engine::Button> thanksBtn;
    engine::Handle<engine::GameObject> effectTipsObj;
    // The list's grid: columns and the distance between entries (scene layout).
    int listColumns = 2;
    float cellWidth = 480;
    float cellHeight = 330;

    std::vector<engine::Handle<ThemeCard>> cardList;
    std::vector<int> lastRewardList;
    engine::Handle<ScratchCard> scratchCard;
    engine::InvokeHandle nextTimeTimer;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The tab's entry when it opens.
    void UpdateList();
    void RefreshCardList();
    void OnClickCard(int cardIndex);
    // True while a card is open: the tabs and the home button wait.
    bool IsSpin() const;
    void UnlockCard();
    void UnlockFinish();
    void ThanksCard();
    void OnCloseActionView();
    void UpdateNextCard(bool bShow);
    void UpdateTipsEffect(engine::GameObject& card);
    void StartNextTimer();
    void ClearNextTimer();

private:
    void PlaceInList(engine::GameObject& entry, int slot) const;
    void LayoutForScreen();
    int ShownCards() const;
    bool laidOut_ = false;
};
