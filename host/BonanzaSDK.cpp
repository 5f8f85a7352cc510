#include "host/BonanzaSDK.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "foundation/Log.h"
#include "host/CompanySDKInterfacesBonanza.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Prefs.h"

using engine::Prefs;

namespace {

constexpr const char* kSuccess = "1";
constexpr int kLaunchStatisticId = 1;

// Gives the shortest text that reads back as the same float, with a point as the decimal sign:
// 0.1f becomes "0.1". CachedFloat depends on this form.
std::string FloatText(float value) { return fmt::format("{}", value); }

// Keeps empty pieces, so positions stay fixed: "a,,b" gives "a", "" and "b". There is one more
// piece than there are separators, and an empty text gives a single empty piece.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

}  // namespace

BonanzaSDK* BonanzaSDK::Instance() {
    if (!s_Instance.valid()) {
        engine::Engine* running = engine::Engine::CurrentOrNull();
        // With no engine running no object can be made, so callers must be ready for null.
        if (!running) return nullptr;
        engine::GameObject& object = running->CreateObject(kObjectName);
        object.MarkSurvivesSceneLoad();
        // s_Instance is not set here but in Awake, so the return below counts on Awake having run
        // by the time AddComponent returns.
        object.AddComponent<BonanzaSDK>();
    }
    return s_Instance.get();
}

void BonanzaSDK::Awake() {
    if (!s_Instance.valid()) s_Instance = this;
    RegisterMessageHandler("OnUpdateUserInfoFinish", [this](const std::string& r) { OnUpdateUserInfoFinish(r); });
    RegisterMessageHandler("OnUpdateCurrencyInfoFinish",
                           [this](const std::string& r) { OnUpdateCurrencyInfoFinish(r); });
    RegisterMessageHandler("OnLaunchEventFinish", [this](const std::string& r) { OnLaunchEventFinish(r); });
    RegisterMessageHandler("OnUpdateGoodsInfoFinish", [this](const std::string& r) { OnUpdateGoodsInfoFinish(r); });
    RegisterMessageHandler("OnRedeemFinish", [this](const std::string& r) { OnRedeemFinish(r); });
    RegisterMessageHandler("OnWithdrawMoneyFinish", [this](const std::string& r) { OnWithdrawMoneyFinish(r); });
    RegisterMessageHandler("OnUpdateGoodsRecoveryFinish",
                           [this](const std::string& r) { OnUpdateGoodsRecoveryFinish(r); });
    RegisterMessageHandler("OnReceiveBonanzaNotification",
                           [this](const std::string& n) { OnReceiveBonanzaNotification(n); });
}

void BonanzaSDK::OnDestroy() {
    // Another component being destroyed must not clear the handle of the one in use.
    if (s_Instance.get() == this) s_Instance = nullptr;
}

void BonanzaSDK::Init() { StartRoutine(FirstUpdate()); }

engine::Routine BonanzaSDK::FirstUpdate() {
    co_await engine::WaitForSeconds(kFirstUpdateDelaySeconds);
    UpdateUserInfo(nullptr);
    UpdateCurrencyInfo(nullptr);
    // An SDK not ready yet answers those as failed: read again the moment it is.
    if (CompanySDKInterfacesBonanza::IsSDKReady()) co_return;
    while (!CompanySDKInterfacesBonanza::IsSDKReady()) co_await engine::WaitForSeconds(kReadyPollSeconds);
    UpdateUserInfo(nullptr);
    UpdateCurrencyInfo(nullptr);
}

// Here and in the three methods below the action runs as soon as the SDK call returns; it is not
// stored and waits for no message.
void BonanzaSDK::OpenCashOut(ExitAction onBonanzaExit) {
    CompanySDKInterfacesBonanza::OpenCashOut();
    if (onBonanzaExit) onBonanzaExit();
}

void BonanzaSDK::OpenDetail(ExitAction onBonanzaExit) {
    CompanySDKInterfacesBonanza::OpenDetail();
    if (onBonanzaExit) onBonanzaExit();
}

void BonanzaSDK::OpenGiftCard(ExitAction onBonanzaExit) {
    CompanySDKInterfacesBonanza::OpenGiftCard();
    if (onBonanzaExit) onBonanzaExit();
}

void BonanzaSDK::ShowSlot(int sceneID, ExitAction onBonanzaExit) {
    CompanySDKInterfacesBonanza::ShowSlot(sceneID);
    if (onBonanzaExit) onBonanzaExit();
}

void BonanzaSDK::UpdateUserInfo(UpdateAction action) {
    // Stored before the SDK is called, so the action is in place however soon the answer comes.
    OnUpdateUserInfoFinishAction = std::move(action);
    CompanySDKInterfacesBonanza::UpdateUserInfo(kObjectName, "OnUpdateUserInfoFinish");
}

void BonanzaSDK::UpdateCurrencyInfo(UpdateAction action) {
    OnUpdateCurrencyInfoFinishAction = std::move(action);
    CompanySDKInterfacesBonanza::UpdateCurrencyInfo(kObjectName, "OnUpdateCurrencyInfoFinish");
}

// A missing key yields d written as text and parsed back. Trailing characters count as damage:
// "1.5x" parses as 1.5 but stops before the end, so d is returned.
float BonanzaSDK::CachedFloat(const std::string& key, float d) {
    const std::string text = Prefs::GetString(key, FloatText(d));
    float value = d;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end ? value : d;  // damaged cache: the default
}

float BonanzaSDK::GetCash(float d) const { return CachedFloat(KeyLocalBonanzaCash, d); }
int BonanzaSDK::GetCoin(int d) const { return Prefs::GetInt(KeyLocalBonanzaCoin, d); }
std::string BonanzaSDK::GetCurrencyFlag(const std::string& d) const {
    return Prefs::GetString(KeyLocalBonanzaCurrencyFlag, d);
}
std::string BonanzaSDK::GetCountry(const std::string& d) const { return Prefs::GetString(KeyLocalBonanzaCountry, d); }
float BonanzaSDK::GetDollarCurrencyRate(float d) const { return CachedFloat(KeyLocalBonanzaDollarCurrencyRate, d); }
float BonanzaSDK::GetScale(float d) const { return CachedFloat(KeyLocalBonanzaScale, d); }
float BonanzaSDK::GetLocalCurrency(float d) const { return CachedFloat(KeyLocalBonanzaLocalCurrency, d); }

void BonanzaSDK::OnUpdateUserInfoFinish(const std::string& r) {
    Log::print("OnUpdateUserInfoFinish", CompanySDKInterfacesBonanza::GetCash(),
               CompanySDKInterfacesBonanza::GetCoin());
    const bool success = r == kSuccess;
    if (success) {
        const float cash = CompanySDKInterfacesBonanza::GetCash();
        if (cash >= 0) {
            Prefs::SetString(KeyLocalBonanzaCash, FloatText(cash));
            bUpdateSuccess = true;
        }
        const int coin = CompanySDKInterfacesBonanza::GetCoin();
        if (coin >= 0) Prefs::SetInt(KeyLocalBonanzaCoin, coin);
        std::string country = CompanySDKInterfacesBonanza::getCountry();
        if (!country.empty()) {
            std::transform(country.begin(), country.end(), country.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            Prefs::SetString(KeyLocalBonanzaCountry, country);
        }
        const std::string flag = CompanySDKInterfacesBonanza::GetCurrencyFlag();
        if (!flag.empty()) Prefs::SetString(KeyLocalBonanzaCurrencyFlag, flag);
    }
    if (OnUpdateUserInfoFinishAction) {
        UpdateAction once = std::move(OnUpdateUserInfoFinishAction);
        OnUpdateUserInfoFinishAction = nullptr;
        once(success);
    }
    if (OnUpdateUserStaticAction) OnUpdateUserStaticAction(success);
}

void BonanzaSDK::OnUpdateCurrencyInfoFinish(const std::string& r) {
    engine::Console::Log("OnUpdateCurrencyInfoFinishAction " + r);
    const bool success = r == kSuccess;
    if (success) {
        const std::pair<const char*, float> values[] = {
            {KeyLocalBonanzaDollarCurrencyRate, CompanySDKInterfacesBonanza::GetDollarCurrencyRate()},
            {KeyLocalBonanzaScale, CompanySDKInterfacesBonanza::GetScale()},
            {KeyLocalBonanzaLocalCurrency, CompanySDKInterfacesBonanza::GetLocalCurrency()},
        };
        for (const auto& [key, value] : values) {
            // Zero is refused here, unlike for cash, so a rate or scale of 0 never replaces the
            // cached one.
            if (value > 0) Prefs::SetString(key, FloatText(value));
        }
        // Printed from the cache and not from the answer, so values kept from earlier show up as
        // well.
        engine::Console::Log("Current Bonanza Currency Status:" + FloatText(GetDollarCurrencyRate()) + " " +
                             FloatText(GetScale()) + " " + FloatText(GetLocalCurrency()));
    }
    if (OnUpdateCurrencyInfoFinishAction) {
        UpdateAction once = std::move(OnUpdateCurrencyInfoFinishAction);
        OnUpdateCurrencyInfoFinishAction = nullptr;
        once(success);
    }
    if (OnUpdateUserStaticAction) OnUpdateUserStaticAction(success);
}

void BonanzaSDK::LaunchEvent(int sequence, LaunchAction action) {
    // The launch is counted before the request is sent, whatever the answer turns out to be.
    CompanySDKInterfacesBonanza::UploadBonanzaStatistics(kLaunchStatisticId, "", "", "", "");
    OnLaunchEventFinishAction = std::move(action);
    CompanySDKInterfacesBonanza::LaunchEvent(sequence, kObjectName, "OnLaunchEventFinish");
}

// "0" means failure; other answers are read as comma-separated fields, with the reward type second
// and its content third. For example, "1,2,50" gives type 2 and content "50". The first field is
// not checked, and fields after the third are ignored.
void BonanzaSDK::OnLaunchEventFinish(const std::string& r) {
    engine::Console::Log("OnLaunchEventFinish " + r);
    if (!OnLaunchEventFinishAction) return;
    if (r == "0") {
        OnLaunchEventFinishAction(false, std::nullopt);
        return;
    }
    const std::vector<std::string> fields = Split(r, ',');
    RewardInCustomEvent reward;
    bool readable = fields.size() >= 3;
    if (readable) {
        const std::string& type = fields[1];
        auto [stop, error] = std::from_chars(type.data(), type.data() + type.size(), reward.RewardType);
        // The type must be a number to its last character; "2x" or an empty field makes the whole
        // answer unreadable.
        readable = error == std::errc() && stop == type.data() + type.size();
        reward.RewardContent = fields[2];
    }
    if (!readable) {
        // A malformed answer credits nothing the game could show: report it as a failure.
        engine::Console::Warning("OnLaunchEventFinish: unreadable answer \"" + r + "\"");
        OnLaunchEventFinishAction(false, std::nullopt);
        return;
    }
    OnLaunchEventFinishAction(true, reward);
}

void BonanzaSDK::OnReceiveBonanzaNotification(const std::string& n) {
    engine::Console::Log("OnReceiveBonanzaNotification " + n);
    // Other notifications leave the waiting action in place for a later one.
    if (n != kGiftExitNotification || !OnBonanzaExit) return;
    // Taken out of the slot first, so it runs once and may set a new OnBonanzaExit of its own.
    ExitAction once = std::move(OnBonanzaExit);
    OnBonanzaExit = nullptr;
    once();
}

void BonanzaSDK::OnApplicationFocus(bool focused) {
    // Coming back to the game refreshes the cached balance, but not before the SDK is ready.
    if (focused && CompanySDKInterfacesBonanza::IsSDKReady()) UpdateUserInfo(nullptr);
}

// --- goods, redeem, withdraw, recovery -------------------------------------------------

namespace {

// True only if the whole text is an int. On false, into may already have changed, as "12x" leaves
// 12 in it, so callers must drop the result.
bool ReadInt(const std::string& text, int& into) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, into);
    return error == std::errc() && stop == end && !text.empty();
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search goes on after the inserted text, so a replacement that contains from is not
    // replaced again. from must not be empty, since an empty match would be found without end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

}  // namespace

// A good is nine fields split by '|', and a wrong count or a bad number rejects all of it.
// "7|1|Mug|mug.png|9.99|300|Red[comma] large|5|2" gives Id 7, Type 1, PointPrice 300, Stock 5,
// RedeemWay 2 and the description "Red, large". The price stays text.
std::optional<BonanzaSDK::Goods> BonanzaSDK::ParseGoods(const std::string& text) {
    const std::vector<std::string> fields = Split(text, '|');
    constexpr size_t kFields = 9;
    if (fields.size() != kFields) return std::nullopt;
    Goods goods;
    if (!ReadInt(fields[0], goods.Id) || !ReadInt(fields[1], goods.Type) || !ReadInt(fields[5], goods.PointPrice) ||
        !ReadInt(fields[7], goods.Stock) || !ReadInt(fields[8], goods.RedeemWay)) {
        return std::nullopt;
    }
    goods.Name = fields[2];
    goods.Image = fields[3];
    goods.Price = fields[4];
    // Commas separate goods in the full list, so a description carries its own as "[comma]". They
    // can be put back only now, after the list has been split.
    goods.Des = ReplaceAll(fields[6], "[comma]", ",");
    return goods;
}

void BonanzaSDK::UpdateGoodsInfo(UpdateAction action) {
    engine::Console::Log("UpdateGoodsInfo");
    OnUpdateGoodsInfoFinishAction = std::move(action);
    CompanySDKInterfacesBonanza::UpdateGoodsInfo(kObjectName, "OnUpdateGoodsInfoFinish");
}

bool BonanzaSDK::IsGoodsInfoValid() const { return CompanySDKInterfacesBonanza::IsGoodsInfoValid(); }

// The pointer leads to a member list, not a copy: the next good update clears and refills it, so
// do not hold on to its elements. An unknown redeemWay gives null, which differs from an empty
// list.
const std::vector<BonanzaSDK::Goods>* BonanzaSDK::GetGoodsInfo(int redeemWay) const {
    switch (redeemWay) {
        case RedeemWay::All:
            return &GoodsRedeemByCashAndToken;
        case RedeemWay::Token:
            return &GoodsRedeemByToken;
        case RedeemWay::Cash:
            return &GoodsRedeemByCash;
        default:
            return nullptr;
    }
}

void BonanzaSDK::OnUpdateGoodsInfoFinish(const std::string& r) {
    engine::Console::Log("OnUpdateGoodsInfoFinish " + r);
    const bool success = r == kSuccess;
    // Both checks pass before anything is cleared, so a failed or invalid answer leaves the
    // earlier lists as they were.
    if (success && CompanySDKInterfacesBonanza::IsGoodsInfoValid()) {
        GoodsRedeemByCash.clear();
        GoodsRedeemByToken.clear();
        GoodsRedeemByCashAndToken.clear();
        const std::string all = CompanySDKInterfacesBonanza::GetGoodsInfo();
        // Split turns an empty text into one empty piece, which would be reported as an unreadable
        // good; an empty answer simply leaves the lists empty.
        if (!all.empty()) {
            for (const std::string& text : Split(all, ',')) {
                const std::optional<Goods> goods = ParseGoods(text);
                if (!goods) {
                    // Outside input: one bad good is skipped, the others still count.
                    engine::Console::Warning("OnUpdateGoodsInfoFinish: unreadable good \"" + text + "\"");
                    continue;
                }
                // A good goes into the one list that matches its RedeemWay: those marked All are
                // found only in the combined list, and an unknown value lands in none.
                if (goods->RedeemWay == RedeemWay::Cash) GoodsRedeemByCash.push_back(*goods);
                if (goods->RedeemWay == RedeemWay::Token) GoodsRedeemByToken.push_back(*goods);
                if (goods->RedeemWay == RedeemWay::All) GoodsRedeemByCashAndToken.push_back(*goods);
            }
        }
    }
    // Kept after the call, unlike the user and currency actions, so a further answer calls it
    // again.
    if (OnUpdateGoodsInfoFinishAction) OnUpdateGoodsInfoFinishAction(success);
}

void BonanzaSDK::Redeem(int goodId, UpdateAction action) {
    engine::Console::Log("Redeem " + std::to_string(goodId));
    OnRedeemFinishAction = std::move(action);
    // Uses the same SDK call as WithdrawMoney. The handler name, the cost type and the empty
    // account set the two apart, and the handler name decides which action gets the answer.
    CompanySDKInterfacesBonanza::Redeem(kObjectName, "OnRedeemFinish", goodId, CostType::Token, "",
                                        PayAccountType::Alipay);
}

void BonanzaSDK::WithdrawMoney(int goodId, const std::string& payAccount, UpdateAction action) {
    // The pay account is the player's own data: it stays out of the log.
    engine::Console::Log("WithdrawMoney " + std::to_string(goodId));
    OnWithdrawMoneyFinishAction = std::move(action);
    CompanySDKInterfacesBonanza::Redeem(kObjectName, "OnWithdrawMoneyFinish", goodId, CostType::Cash, payAccount,
                                        PayAccountType::Alipay);
}

void BonanzaSDK::UpdateGoodsRecovery(UpdateAction action) {
    engine::Console::Log("UpdateGoodsRecovery");
    OnUpdateGoodsRecoveryFinishAction = std::move(action);
    CompanySDKInterfacesBonanza::UpdateGoodsRecovery(kObjectName, "OnUpdateGoodsRecoveryFinish");
}

bool BonanzaSDK::IsGoodsRecoveryValid() const { return CompanySDKInterfacesBonanza::IsGoodsRecoveryValid(); }

// The SDK gives this number as text. A returned 0 can be a real 0 or an unreadable text; only the
// warning tells them apart.
int64_t BonanzaSDK::GetGoodsRecovery() const {
    const std::string text = CompanySDKInterfacesBonanza::GetGoodsRecovery();
    int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || text.empty()) {
        engine::Console::Warning("GetGoodsRecovery: not a number \"" + text + "\"");
        return 0;
    }
    return value;
}

void BonanzaSDK::OnRedeemFinish(const std::string& r) {
    engine::Console::Log("OnRedeemFinish " + r);
    // Any answer other than the success text counts as failure, and the action stays stored, as in
    // the two handlers below.
    if (OnRedeemFinishAction) OnRedeemFinishAction(r == kSuccess);
}

void BonanzaSDK::OnWithdrawMoneyFinish(const std::string& r) {
    engine::Console::Log("OnWithdrawMoneyFinish " + r);
    if (OnWithdrawMoneyFinishAction) OnWithdrawMoneyFinishAction(r == kSuccess);
}

void BonanzaSDK::OnUpdateGoodsRecoveryFinish(const std::string& r) {
    engine::Console::Log("OnUpdateGoodsRecoveryFinish " + r);
    if (OnUpdateGoodsRecoveryFinishAction) OnUpdateGoodsRecoveryFinishAction(r == kSuccess);
}
