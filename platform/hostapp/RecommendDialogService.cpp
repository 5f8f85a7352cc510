/*
 * Plays the recommend dialog's part for the game: configured times become scheduler callbacks that
 * set a mark, and the game's static Java calls read that mark or update settings and counters.
 * Callbacks and handlers hold `this`, so the object must outlive their use.
 */
#include "platform/hostapp/RecommendDialogService.h"

#include <utility>

#include "platform/hostapp/HostScheduler.h"

namespace hostapp {

RecommendDialogService::RecommendDialogService(const HostConfig::Recommend& config, HostScheduler& scheduler)
    : scheduler_(scheduler) {
    for (double at : config.enterAtSeconds) {
        // Two entries before a read leave one mark but raise entries_ by 2.
        scheduler_.At(at, [this] {
            entered_ = true;
            ++entries_;
        });
    }
    // Without this call, entries already due would wait for the scheduler's next run.
    scheduler_.RunDue();
}

void RecommendDialogService::Register(java::JavaClassDef& definition) {
    using std::string;
    auto& methods = definition.statics();
    methods.Define<void(bool)>("EnableLog", [this](bool enable) { logEnabled_ = enable; });
    methods.Define<void(string)>("Set103ProtocolFunID", [this](string funID) { protocol103FunId_ = funID; });
    methods.Define<void(int32_t)>("SetRecommenDialogShowIntervalTime1",
                                  [this](int32_t minutes) { showInterval1_ = minutes; });
    methods.Define<void(int32_t)>("SetRecommenDialogShowIntervalTime2",
                                  [this](int32_t minutes) { showInterval2_ = minutes; });
    methods.Define<void()>("OnGameResume", [this] { ++resumes_; });
    methods.Define<void()>("HeartBeat", [this] {
        ++heartbeats_;
        lastHeartbeat_ = scheduler_.now();
    });
    // Returns the mark and clears it in one step, so a second call gives false until another
    // entry.
    methods.Define<bool()>("GetEnterGameByRecommenDialogFlagAndConsumeIt",
                           [this] { return std::exchange(entered_, false); });
}

}  // namespace hostapp
