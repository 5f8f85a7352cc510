/*
 * Turns the host's JSON text into a HostConfig that starts with the defaults and changes only
 * where the file has a value. Load reads the file and hands its text to Parse, which reads the
 * buy, A/B test and recommend sections through SectionReader and passes the whole root to the
 * other components' parsers. Problems surface as exceptions that name the source, and no partly
 * filled configuration is returned.
 */
#include "platform/hostapp/HostConfig.h"

#include "platform/engine/InputFile.h"
#include "platform/engine/JsonNumber.h"
#include "platform/engine/JsonText.h"

#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>

namespace hostapp {

namespace {

using nlohmann::json;

// Reads one section of the file, naming keys as "section.key" in every error.
class SectionReader {
public:
    // Far beyond any time, amount or rate the host simulates; larger numbers are typos.
    static constexpr double kMaxMagnitude = 1e12;

    // Keeps a pointer into `root`, so the JSON must outlive the reader. A missing section leaves
    // object_ null, which makes later lookups find nothing and the defaults stand.
    SectionReader(const json& root, std::string section, std::string source)
        : section_(std::move(section)), source_(std::move(source)) {
        auto found = root.find(section_);
        if (found == root.end()) return;
        if (!found->is_object()) Fail(section_, "must be an object");
        object_ = &*found;
    }

    // Rejects keys this section does not know, so a misspelt key is not silently ignored.
    void AllowOnly(const std::set<std::string>& keys) const {
        if (!object_) return;
        for (const auto& [key, value] : object_->items()) {
            if (!keys.count(key)) Fail(Name(key), "is not a known key");
        }
    }

    // Null means the section or the key is absent. A key written as JSON null is present, so it
    // goes on to the type checks instead of counting as left out.
    const json* Find(const std::string& key) const {
        if (!object_) return nullptr;
        auto found = object_->find(key);
        return found == object_->end() ? nullptr : &*found;
    }

    // Like the other readers that take `into`, leaves it untouched when the key is absent; the
    // caller's default survives.
    void ReadInt(const std::string& key, int& into) const {
        if (const json* value = Find(key)) into = AsInt(*value, Name(key));
    }
    void ReadNumber(const std::string& key, double& into) const {
        if (const json* value = Find(key)) into = AsNumber(*value, Name(key));
    }
    void ReadBool(const std::string& key, bool& into) const {
        if (const json* value = Find(key)) {
            if (!value->is_boolean()) Fail(Name(key), "must be true or false");
            into = value->get<bool>();
        }
    }
    void ReadString(const std::string& key, std::string& into) const {
        if (const json* value = Find(key)) {
            if (!value->is_string()) Fail(Name(key), "must be a string");
            into = value->get<std::string>();
        }
    }
    const json* ReadArray(const std::string& key) const {
        const json* value = Find(key);
        if (value && !value->is_array()) Fail(Name(key), "must be a list");
        return value;
    }

    std::string Name(const std::string& key) const { return section_ + "." + key; }

    // Takes the full name rather than a key, so that list entries can be reported with their
    // index. JsonNumber explains a refusal in `problem`, which becomes the end of the message.
    int AsInt(const json& value, const std::string& name) const {
        std::string problem;
        const auto number = engine::JsonNumber::IntegerOf<int>(value, problem);
        if (!number) Fail(name, problem);
        return *number;
    }
    double AsNumber(const json& value, const std::string& name) const {
        std::string problem;
        const auto number = engine::JsonNumber::Real(value, -kMaxMagnitude, kMaxMagnitude, problem);
        if (!number) Fail(name, problem);
        return *number;
    }
    // For moments in game time: 0 is allowed, a negative number is not.
    double AsTime(const json& value, const std::string& name) const {
        const double seconds = AsNumber(value, name);
        if (seconds < 0) Fail(name, "must not be negative");
        return seconds;
    }

    // Being noreturn, it lets the callers use the value right after their check without an else
    // branch.
    [[noreturn]] void Fail(const std::string& name, const std::string& problem) const {
        throw std::runtime_error("host config " + source_ + ": \"" + name + "\" " + problem);
    }

private:
    std::string section_;
    std::string source_;
    const json* object_ = nullptr;
};

}  // namespace

HostConfig HostConfig::Load(const std::filesystem::path& file) {
    // The path is put in quotes here because the messages print `source` as it comes.
    const std::string source = std::string("\"").append(file.string()).append("\"");
    std::string problem;
    const std::optional<std::string> text = engine::InputFile::Read(file, problem);
    if (!text) throw std::runtime_error("host config " + source + ": " + problem);
    return Parse(*text, source);
}

HostConfig HostConfig::Parse(const std::string& text, const std::string& source) {
    json root;
    try {
        root = engine::JsonText::Parse(text);
    } catch (const engine::JsonTextError& error) {
        throw std::runtime_error("host config " + source + ": " + error.what());
    }
    // Checked before any section is looked up: find on a JSON list just reports nothing found, so
    // a file holding [] would otherwise pass as all defaults.
    if (!root.is_object()) throw std::runtime_error("host config " + source + ": the top level must be an object");

    HostConfig config;

    SectionReader buy(root, "buy", source);
    // Runs before the reads, so a misspelt "chanel" is reported instead of leaving the default
    // channel in use.
    buy.AllowOnly({"user_type", "channel", "user_type_changes"});
    buy.ReadInt("user_type", config.buy.userType);
    buy.ReadString("channel", config.buy.channel);
    if (const json* changes = buy.ReadArray("user_type_changes")) {
        for (size_t i = 0; i < changes->size(); ++i) {
            const json& entry = (*changes)[i];
            const std::string name = buy.Name("user_type_changes") + "[" + std::to_string(i) + "]";
            // Both keys present and a size of 2 together rule out extra keys. The test must also
            // precede the reads below, since [] on a const object requires the key to exist.
            if (!entry.is_object() || !entry.contains("at_seconds") || !entry.contains("user_type") ||
                entry.size() != 2) {
                buy.Fail(name, "must be an object with \"at_seconds\" and \"user_type\"");
            }
            UserTypeChange change;
            // The index makes the message exact: a bad time in the second entry is reported as
            // "buy.user_type_changes[1].at_seconds".
            change.atSeconds = buy.AsTime(entry["at_seconds"], name + ".at_seconds");
            change.userType = buy.AsInt(entry["user_type"], name + ".user_type");
            // Added in file order, without sorting by time.
            config.buy.userTypeChanges.push_back(change);
        }
    }

    SectionReader abtest(root, "abtest", source);
    abtest.AllowOnly({"delay_seconds", "success", "values"});
    // Read as a plain number, not with AsTime, because a negative delay has a meaning here: the
    // fetch is never answered.
    abtest.ReadNumber("delay_seconds", config.abtest.delaySeconds);
    abtest.ReadBool("success", config.abtest.success);
    if (const json* values = abtest.Find("values")) {
        if (!values->is_object()) abtest.Fail(abtest.Name("values"), "must be an object of strings");
        // The names inside "values" are free, so only the type of each value is checked. A number
        // must be written as a string: "5" is accepted, 5 is not.
        for (const auto& [key, value] : values->items()) {
            if (!value.is_string()) abtest.Fail(abtest.Name("values") + "." + key, "must be a string");
            config.abtest.values[key] = value.get<std::string>();
        }
    }

    SectionReader recommend(root, "recommend", source);
    recommend.AllowOnly({"enter_at_seconds"});
    if (const json* times = recommend.ReadArray("enter_at_seconds")) {
        for (size_t i = 0; i < times->size(); ++i) {
            // An empty list adds no times, the same result as leaving the key out.
            config.recommend.enterAtSeconds.push_back(
                recommend.AsTime((*times)[i], recommend.Name("enter_at_seconds") + "[" + std::to_string(i) + "]"));
        }
    }

    // These parsers get the whole root and `source`, so each finds its own section and names the
    // same file in its errors. An exception from one of them leaves Parse as it is.
    config.bonanza = ParseBonanzaConfig(root, source);
    config.ads = adsplugin::AdsConfig::FromHostConfig(root, source);
    config.device = DeviceConfig::FromHostConfig(root, source);
    config.crosspromo = ParseCrossPromoConfig(root, source);
    return config;
}

}  // namespace hostapp
