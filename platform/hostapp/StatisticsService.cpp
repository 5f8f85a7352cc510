#include "platform/hostapp/StatisticsService.h"

#include <string>

#include "platform/hostapp/StatisticsJournal.h"

namespace hostapp {

void StatisticsService::Register(java::JavaClassDef& definition) {
    using std::string;
    auto& methods = definition.statics();
    methods.Define<void()>("init", [this] { initialised_ = true; });
    methods.Define<void(bool)>("enableLog", [this](bool enable) { logEnabled_ = enable; });
    methods.Define<void(bool, string)>("upload19Statistics", [this](bool isNewUser, string channel) {
        journal_.Append(kClassName, "upload19Statistics", StatisticsJournal::Args(isNewUser, channel));
    });
    methods.Define<void(int32_t, string, string, string, string)>(
        "upload103Statistics",
        [this](int32_t funID, string operationCode, string statisticsObject, string tabId, string entrance) {
            journal_.Append(kClassName, "upload103Statistics",
                            StatisticsJournal::Args(funID, operationCode, statisticsObject, tabId, entrance));
        });
    methods.Define<void(int32_t, string, string, string, string, string, string)>(
        "upload105Statistics", [this](int32_t funID, string operationCode, string statisticsObject, string entrance,
                                      string tabId, string relatedObject, string adid) {
            journal_.Append(
                kClassName, "upload105Statistics",
                StatisticsJournal::Args(funID, operationCode, statisticsObject, entrance, tabId, relatedObject, adid));
        });
    methods.Define<void(int32_t, string, string, string, string, bool)>(
        "upload101Statistics", [this](int32_t funID, string operationCode, string statisticsObject, string entrance,
                                      string tabId, bool success) {
            journal_.Append(kClassName, "upload101Statistics",
                            StatisticsJournal::Args(funID, operationCode, statisticsObject, entrance, tabId, success));
        });
    methods.Define<void(int32_t, string, string, int32_t, string, string, string, string, string, string)>(
        "upload59Statistics",
        [this](int32_t funID, string statisticsObject, string operationCode, int32_t result, string entrance,
               string position, string assObj, string remarks, string orderType, string tab) {
            journal_.Append(kClassName, "upload59Statistics",
                            StatisticsJournal::Args(funID, statisticsObject, operationCode, result, entrance, position,
                                                    assObj, remarks, orderType, tab));
        });
}

}  // namespace hostapp
