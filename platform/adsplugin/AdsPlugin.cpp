/*
 * Simulates an ad network with a small state machine per unit: a load goes from Idle to Loading, a
 * timer then draws against the fill rate to make it Ready or Idle again, and a shown advert
 * returns its unit to Idle when it closes. Interstitials and rewarded videos share the single
 * showing_ slot, while the banner is on screen when its loaded and visible flags are both set.
 * Outcomes pass through Post, which counts and journals them at once and queues the listener call.
 * The key has to be set before Initialize, which picks test adverts from it once.
 */
#include "platform/adsplugin/AdsPlugin.h"

#include <algorithm>
#include <cctype>

#include "platform/adsplugin/AdsOverlay.h"
#include "platform/engine/Console.h"

namespace adsplugin {

namespace {
AdsPlugin* g_current = nullptr;

bool WellFormedKey(const std::string& key) {
    // Checks form only: length and character set. The lambda takes unsigned char because
    // std::isalnum is undefined for negative values, which a plain char may hold.
    return key.size() == AdsPlugin::kSdkKeyLength &&
           std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isalnum(c) || c == '-'; });
}
}  // namespace

AdsPlugin::AdsPlugin(engine::Engine& engine, AdsPluginDef def)
    : engine_(engine),
      config_(def.config),
      interactive_(def.interactive),
      scheduler_(engine),
      journal_(def.folder.empty() ? std::filesystem::path() : def.folder / AdsJournal::kFileName),
      random_(def.seed) {
    engine_.AddSystem(*this);
    g_current = this;
}

AdsPlugin::~AdsPlugin() {
    engine_.RemoveSystem(*this);
    // The newest plug-in is the current one, so an older one being destroyed must not clear its
    // successor's pointer.
    if (g_current == this) g_current = nullptr;
}

AdsPlugin* AdsPlugin::Current() { return g_current; }

render::Overlay& AdsPlugin::overlay() {
    // Made on first request and owned here, so the returned reference is good for as long as the
    // plug-in lives.
    if (!overlay_) overlay_ = std::make_unique<AdsOverlay>(*this);
    return *overlay_;
}

void AdsPlugin::SetSdkKey(const std::string& key) {
    hasKey_ = !key.empty();
    // An empty key counts as valid, so that Initialize goes through and turns on test adverts.
    keyValid_ = !hasKey_ || WellFormedKey(key);
}

void AdsPlugin::Initialize() {
    if (initialised_) return;
    // Returning before initialised_ is set lets a caller set a proper key and call again. After a
    // success, further calls change nothing.
    if (!keyValid_) {
        engine::Console::Error(
            "ad plug-in: the SDK key is not valid (86 letters, digits or \"-\"); no advert will load");
        return;
    }
    initialised_ = true;
    testAdverts_ = !hasKey_;
    // The adverts say "Test advert" on their face; the log says why.
    if (testAdverts_) engine::Console::QuietWarning("ad plug-in: no SDK key set; serving test adverts");
}

void AdsPlugin::SetListener(AdKind kind, Listener listener) {
    listeners_->byKind[static_cast<size_t>(kind)] = std::move(listener);
}

const UnitBehaviour& AdsPlugin::BehaviourOf(AdKind kind) const {
    switch (kind) {
        case AdKind::Banner:
            return config_.banner;
        case AdKind::Interstitial:
            return config_.interstitial;
        case AdKind::Rewarded:
            return config_.rewarded;
    }
    return config_.interstitial;
}

bool AdsPlugin::Draw(double chance) {
    // Certain outcomes take no number from random_, so moving a chance to or from 0 or 1 shifts
    // the later draws of the same seed.
    if (chance <= 0) return false;
    if (chance >= 1) return true;
    return std::uniform_real_distribution<double>(0, 1)(random_) < chance;
}

void AdsPlugin::Post(AdEvent event, bool early) {
    AdTally& tally = TallyOf(event.kind);
    switch (event.type) {
        case AdEventType::Loaded:
            ++tally.loaded;
            break;
        case AdEventType::LoadFailed:
        case AdEventType::DisplayFailed:
            ++tally.failed;
            break;
        case AdEventType::Displayed:
            ++tally.shown;
            break;
        case AdEventType::Rewarded:
            ++tally.rewarded;
            break;
        case AdEventType::Hidden:
            tally.closedEarly += early ? 1 : 0;
            break;
        case AdEventType::Clicked:
            break;
    }
    journal_.Append(event, now(), early);
    // The queued call may outlive the plug-in, so it holds the listeners weakly and drops the
    // event once they are gone. The listener is looked up on delivery, so one set after this point
    // still receives the event.
    std::weak_ptr<Listeners> listeners = listeners_;
    engine_.PostToMainThread([listeners, event = std::move(event)] {
        const auto alive = listeners.lock();
        if (!alive) return;
        const Listener& listener = alive->byKind[static_cast<size_t>(event.kind)];
        if (listener) listener(event);
    });
}

// --- loading -----------------------------------------------------------------------------

void AdsPlugin::CreateBanner(const std::string& unit, BannerPosition position) {
    bannerUnit_ = unit;
    bannerPosition_ = position;
    bannerLoaded_ = false;
    Load(AdKind::Banner, unit);
}

void AdsPlugin::ShowBanner(const std::string& unit) {
    const bool before = bannerShown();
    // May come before the load has finished: the flag waits, and the banner appears once
    // FinishLoad sets bannerLoaded_. Units other than the current banner are ignored.
    if (unit == bannerUnit_) bannerVisible_ = true;
    CountBannerShown(before);
}

void AdsPlugin::CountBannerShown(bool shownBefore) {
    // Counts only the change from hidden to shown. Asking before the load adds nothing, the load
    // finishing adds 1, and asking again while it is up adds nothing.
    if (!shownBefore && bannerShown()) ++TallyOf(AdKind::Banner).shown;
}

void AdsPlugin::HideBanner(const std::string& unit) {
    if (unit == bannerUnit_) bannerVisible_ = false;
}

void AdsPlugin::Load(AdKind kind, const std::string& unit) {
    // The first mention of a unit creates its entry, in the Idle state.
    Unit& entry = units_[unit];
    if (entry.state != UnitState::Idle && entry.kind == kind) return;  // already loading, ready or on screen
    entry.kind = kind;
    ++TallyOf(kind).requested;
    // Failing here leaves the unit's state alone, so an idle one can be requested again after
    // Initialize. The request has already been counted.
    if (!initialised_) {
        Post({kind, AdEventType::LoadFailed, unit, keyValid_ ? kErrorNotInitialised : kErrorInvalidSdkKey});
        return;
    }
    entry.state = UnitState::Loading;
    // The lambda copies the unit name, since the caller's string may be gone when the timer fires.
    scheduler_.After(BehaviourOf(kind).loadSeconds, [this, kind, unit] { FinishLoad(kind, unit); });
}

void AdsPlugin::FinishLoad(AdKind kind, const std::string& unit) {
    Unit& entry = units_[unit];
    if (entry.state != UnitState::Loading) return;
    const UnitBehaviour& behaviour = BehaviourOf(kind);
    if (!Draw(behaviour.fillRate)) {
        entry.state = UnitState::Idle;
        Post({kind, AdEventType::LoadFailed, unit, behaviour.errorCode});
        return;
    }
    entry.state = UnitState::Ready;
    const bool bannerBefore = bannerShown();
    if (kind == AdKind::Banner) bannerLoaded_ = unit == bannerUnit_;
    CountBannerShown(bannerBefore);
    Post({kind, AdEventType::Loaded, unit, 0});
}

bool AdsPlugin::IsReady(AdKind kind, const std::string& unit) const {
    auto found = units_.find(unit);
    return found != units_.end() && found->second.kind == kind && found->second.state == UnitState::Ready;
}

// --- showing -----------------------------------------------------------------------------

void AdsPlugin::Show(AdKind kind, const std::string& unit) {
    // Only one advert can be up. A second Show fails with the not-ready code, but its unit stays
    // Ready and can be shown later.
    if (!IsReady(kind, unit) || showing_) {
        Post({kind, AdEventType::DisplayFailed, unit, kErrorNotReady});
        return;
    }
    Unit& entry = units_[unit];
    const UnitBehaviour& behaviour = BehaviourOf(kind);
    if (Draw(behaviour.displayFailRate)) {
        // A failed display uses up the load: the unit must be loaded again before another try.
        entry.state = UnitState::Idle;
        Post({kind, AdEventType::DisplayFailed, unit, behaviour.errorCode});
        return;
    }
    entry.state = UnitState::Showing;
    ShownAdvert shown;
    shown.kind = kind;
    shown.unit = unit;
    shown.openedAt = now();
    shown.endsAt = shown.openedAt + behaviour.showSeconds;
    // A 30 s interstitial can be closed after 5 s, a 3 s one at its end.
    shown.closableAt = kind == AdKind::Interstitial
                           ? shown.openedAt + std::min(kInterstitialClosableAfterSeconds, behaviour.showSeconds)
                           : shown.openedAt;
    // The timers below are not cancelled when an advert closes, so each carries this number. If a
    // 30 s advert closes at 6 s and another opens at 10 s, the first one's end timer finds a
    // different serial and does nothing.
    shown.serial = ++serial_;
    showing_ = shown;
    Post({kind, AdEventType::Displayed, unit, 0});
    const uint64_t serial = shown.serial;
    scheduler_.At(shown.endsAt, [this, serial] { VideoEnded(serial); });
    if (!interactive_ && config_.user == UserPolicy::CloseEarly) {
        // Halfway through, but not before closing is allowed: a 30 s interstitial closes at 15 s,
        // an 8 s one at 5 s. A 4 s one is closable only at its end, so no timer is set and
        // VideoEnded closes it.
        const double closeAt = std::max(shown.closableAt, shown.openedAt + 0.5 * behaviour.showSeconds);
        if (closeAt < shown.endsAt) {
            scheduler_.At(closeAt, [this, serial] {
                if (showing_ && showing_->serial == serial) CloseShown();
            });
        }
    }
}

void AdsPlugin::VideoEnded(uint64_t serial) {
    if (!showing_ || showing_->serial != serial) return;
    // Without a delay the reward is posted before CloseShown posts the hidden event. An
    // interactive advert stays up after its end until Close.
    if (showing_->kind == AdKind::Rewarded && config_.rewarded.rewardAfterCloseSeconds <= 0) {
        Post({AdKind::Rewarded, AdEventType::Rewarded, showing_->unit, 0});
    }
    if (!interactive_) CloseShown();
}

void AdsPlugin::Close() {
    if (!showing_ || now() + 1e-9 < showing_->closableAt) return;
    CloseShown();
}

void AdsPlugin::CloseShown() {
    // Requires an advert on screen. The copy is needed because the reset on the next line destroys
    // the original.
    const ShownAdvert shown = *showing_;
    showing_.reset();
    units_[shown.unit].state = UnitState::Idle;
    const bool early = now() + 1e-9 < shown.endsAt;
    Post({shown.kind, AdEventType::Hidden, shown.unit, 0}, early);
    const double rewardDelay = config_.rewarded.rewardAfterCloseSeconds;
    // A delayed reward is decided at the close: an early one schedules nothing. The delay runs on
    // game time from the close, not from the video's end.
    if (shown.kind == AdKind::Rewarded && !early && rewardDelay > 0) {
        const std::string unit = shown.unit;
        scheduler_.After(rewardDelay, [this, unit] { Post({AdKind::Rewarded, AdEventType::Rewarded, unit, 0}); });
    }
}

void AdsPlugin::ClickAdvert() {
    // A click is only reported; the advert stays up and its timers run on.
    if (showing_) Post({showing_->kind, AdEventType::Clicked, showing_->unit, 0});
}

void AdsPlugin::ClickBanner() {
    if (bannerShown()) Post({AdKind::Banner, AdEventType::Clicked, bannerUnit_, 0});
}

}  // namespace adsplugin
