#pragma once
// The cash-out facade the game uses. It lives on its own surviving scene object
// "BonanzaSDK", the target of the SDK's answers, made at first use. It caches the SDK's
// balances and currency rates in the store, so balances show while the SDK is away, and
// turns the SDK's string answers into typed callbacks. The game never sends an amount:
// a reward is an SDK event whose sequence is the reward row's id.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/RewardInCustomEvent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

class BonanzaSDK : public engine::Component {
public:
    static constexpr const char* kObjectName = "BonanzaSDK";
    static constexpr const char* KeyLocalBonanzaCash = "BonanzaSDK.LocalBonanzaCash";
    static constexpr const char* KeyLocalBonanzaCoin = "BonanzaSDK.LocalBonanzaCoin";
    static constexpr const char* KeyLocalBonanzaCurrencyFlag = "BonanzaSDK.LocalBonanzaCurrencyFlag";
    static constexpr const char* KeyLocalBonanzaCountry = "BonanzaSDK.LocalBonanzaCountry";
    static constexpr const char* KeyLocalBonanzaDollarCurrencyRate = "BonanzaSDK.KeyLocalBonanzaDollarCurrencyRate";
    static constexpr const char* KeyLocalBonanzaScale = "BonanzaSDK.KeyLocalBonanzaScale";
    static constexpr const char* KeyLocalBonanzaLocalCurrency = "BonanzaSDK.KeyLocalBonanzaLocalCurrency";
    static constexpr const char* kGiftExitNotification = "CSGiftExitNotificationName";
    static constexpr float kFirstUpdateDelaySeconds = 0.1f;
    static constexpr float kReadyPollSeconds = 0.1f;

    // One redeemable good, as the SDK lists it.
    struct Goods {
        int Id = 0;
        int Type = 0;
        std::string Name, Image, Price;
        int PointPrice = 0;
        std::string Des;
        int Stock = 0;
        int RedeemWay = 0;
        bool operator==(const Goods&) const = default;
    };
    struct CostType {
        static constexpr int All = 0, Cash = 1, Token = 2;
    };
    struct RedeemWay {
        static constexpr int All = 0, Token = 1, Cash = 2;
    };
    struct PayAccountType {
        static constexpr int Paypal = 0, Alipay = 1;
    };

    // Called with (success, the answer's reward; none on failure).
    using LaunchAction = std::function<void(bool, const std::optional<RewardInCustomEvent>&)>;
    using UpdateAction = std::function<void(bool)>;
    using ExitAction = std::function<void()>;

    // The facade, made on first use; null only without a running engine.
    static BonanzaSDK* Instance();

    // After the SDK's start-up: the first user-info and currency updates, 0.1 s later,
    // and again as soon as the SDK is ready when it was not yet.
    void Init();

    // Each shows its SDK screen and runs `onBonanzaExit` at once.
    void OpenCashOut(ExitAction onBonanzaExit);
    void OpenDetail(ExitAction onBonanzaExit);
    void OpenGiftCard(ExitAction onBonanzaExit);
    void ShowSlot(int sceneID, ExitAction onBonanzaExit);

    // `action` (may be empty) is a one-shot callback of the answer.
    void UpdateUserInfo(UpdateAction action);
    void UpdateCurrencyInfo(UpdateAction action);
    // The standing listener, told after every user-info and currency answer.
    void SetUpdateUserStaticAction(UpdateAction action) { OnUpdateUserStaticAction = std::move(action); }
    bool IsUpdateSuccess() const { return bUpdateSuccess; }

    // Cached values; the defaults apply before the SDK ever answered.
    float GetCash() const { return GetCash(0); }
    float GetCash(float d) const;
    int GetCoin() const { return GetCoin(0); }
    int GetCoin(int d) const;
    std::string GetCurrencyFlag() const { return GetCurrencyFlag("$"); }
    std::string GetCurrencyFlag(const std::string& d) const;
    std::string GetCountry() const { return GetCountry("US"); }
    std::string GetCountry(const std::string& d) const;
    float GetDollarCurrencyRate(float d = 1) const;
    float GetScale(float d = 1) const;
    float GetLocalCurrency(float d = 1) const;

    // Asks the SDK to credit the event `sequence` (a reward row id). The facade keeps one
    // callback, replaced by the next launch; the grant queue is its only caller and has
    // one launch in flight at a time, so each answer reaches the request that caused it.
    void LaunchEvent(int sequence, LaunchAction action);

    // The goods list, answered to "OnUpdateGoodsInfoFinish".
    void UpdateGoodsInfo(UpdateAction action);
    bool IsGoodsInfoValid() const;
    // The goods of redeem way 0 (cash and token), 1 (token) or 2 (cash); null otherwise.
    const std::vector<Goods>* GetGoodsInfo(int redeemWay) const;
    // Redeems good `goodId` for tokens.
    void Redeem(int goodId, UpdateAction action);
    // Redeems good `goodId` for cash paid to `payAccount`.
    void WithdrawMoney(int goodId, const std::string& payAccount, UpdateAction action);
    void UpdateGoodsRecovery(UpdateAction action);
    bool IsGoodsRecoveryValid() const;
    // The SDK's recovery value; 0 when it is not a 64-bit integer.
    int64_t GetGoodsRecovery() const;

    void Awake() override;
    void OnDestroy() override;
    // Regained focus re-reads the balances (a change in the host's own screens shows).
    void OnApplicationFocus(bool focused) override;

    // The answers, as the SDK's messages carry them.
    void OnUpdateUserInfoFinish(const std::string& r);
    void OnUpdateCurrencyInfoFinish(const std::string& r);
    void OnLaunchEventFinish(const std::string& r);
    void OnReceiveBonanzaNotification(const std::string& n);
    void OnUpdateGoodsInfoFinish(const std::string& r);
    void OnRedeemFinish(const std::string& r);
    void OnWithdrawMoneyFinish(const std::string& r);
    void OnUpdateGoodsRecoveryFinish(const std::string& r);

    bool bUpdateSuccess = false;
    UpdateAction OnUpdateUserInfoFinishAction;
    UpdateAction OnUpdateCurrencyInfoFinishAction;
    UpdateAction OnUpdateUserStaticAction;
    LaunchAction OnLaunchEventFinishAction;
    ExitAction OnBonanzaExit;
    UpdateAction OnUpdateGoodsInfoFinishAction;
    UpdateAction OnRedeemFinishAction;
    UpdateAction OnWithdrawMoneyFinishAction;
    UpdateAction OnUpdateGoodsRecoveryFinishAction;
    std::vector<Goods> GoodsRedeemByCash;
    std::vector<Goods> GoodsRedeemByToken;
    std::vector<Goods> GoodsRedeemByCashAndToken;

    // One good of the SDK's goods string ("Id|Type|Name|Image|Price|PointPrice|Des|
    // Stock|RedeemWay", "[comma]" in Des standing for ","); none when malformed.
    static std::optional<Goods> ParseGoods(const std::string& text);

private:
    static float CachedFloat(const std::string& key, float d);
    engine::Routine FirstUpdate();

    inline static engine::Handle<BonanzaSDK> s_Instance;
};
