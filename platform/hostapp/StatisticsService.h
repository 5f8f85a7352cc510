#pragma once
// The host's statistics SDK ("com.ozo.companysdk.statistic.OZOStatisticsManager"):
// receives statistic protocols 19, 59, 101, 103 and 105 and hands each call, with its
// arguments in Java order, to the statistics journal.
#include "platform/java/JavaClassDef.h"

namespace hostapp {

class StatisticsJournal;

class StatisticsService {
public:
    static constexpr const char* kClassName = "com.ozo.companysdk.statistic.OZOStatisticsManager";

    explicit StatisticsService(StatisticsJournal& journal) : journal_(journal) {}
    void Register(java::JavaClassDef& definition);

    bool initialised() const { return initialised_; }
    bool logEnabled() const { return logEnabled_; }

private:
    StatisticsJournal& journal_;
    bool initialised_ = false;
    bool logEnabled_ = false;
};

}  // namespace hostapp
