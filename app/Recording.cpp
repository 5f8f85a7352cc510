/*
 * Turns a run into one JSON document and back. Saving builds the document, adds a digest over
 * everything else in it and writes it as a single line. Loading goes the other way in a fixed
 * order: parse, format, version, digest, tables, and only then the individual fields, so that the
 * message names the broadest reason for refusing a file. The writer and the reader share key
 * names, kind names and the positions inside each input's array, so a change to one side needs the
 * same change to the other, and a new format version.
 */
#include "app/Recording.h"

#include <fmt/format.h>
#include <cfloat>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/crypto/Sha256.h"
#include "platform/engine/JsonNumber.h"
#include "platform/engine/JsonText.h"
#include "platform/engine/NewFile.h"

namespace app {

namespace {

using nlohmann::json;

// These words are stored in the file and compared as text in Load, so renaming one makes earlier
// recordings unreadable. The final return covers a value outside the enum; Load refuses "?" as an
// unknown kind.
const char* KindName(RecordedInput::Kind kind) {
    switch (kind) {
        case RecordedInput::Kind::Down:
            return "down";
        case RecordedInput::Kind::Move:
            return "move";
        case RecordedInput::Kind::Up:
            return "up";
        case RecordedInput::Kind::Key:
            return "key";
        case RecordedInput::Kind::Host:
            return "host";
        case RecordedInput::Kind::App:
            return "app";
    }
    return "?";
}

// Each value is stored with its type, as in ["int", 3] or ["float", 3.0], because a JSON number
// alone would not tell Load which alternative of the variant to restore. Widening a float to
// double is exact, so the cast back in Load yields the same float.
json StoreJson(const std::map<std::string, engine::KeyValueStore::Value>& store) {
    json out = json::object();
    for (const auto& [key, value] : store) {
        if (const auto* i = std::get_if<int32_t>(&value)) out[key] = {"int", *i};
        if (const auto* f = std::get_if<float>(&value)) out[key] = {"float", static_cast<double>(*f)};
        if (const auto* s = std::get_if<std::string>(&value)) out[key] = {"string", *s};
    }
    return out;
}

// The digest covers the compact dump, in which nlohmann::json orders object keys, so white space
// and key order in the file do not affect it, while a changed value does.
std::string Check(const json& withoutCheck) { return crypto::Sha256::HexHash(withoutCheck.dump()); }

// Holds just the file's name, so that each refusal during loading names the file and leaves
// through the one exception type thrown by Fail.
class Reader {
public:
    explicit Reader(std::string file) : file_(std::move(file)) {}
    [[noreturn]] void Fail(const std::string& problem) const {
        throw OptionError(fmt::format("replay {}: {}", file_, problem));
    }
    // The const operator[] has undefined behaviour for a missing key, hence the check first. The
    // result refers into `object`, which must outlive it.
    const json& At(const json& object, const char* key) const {
        if (!object.is_object() || !object.contains(key)) Fail(fmt::format("\"{}\" is missing", key));
        return object[key];
    }
    // A number of the file checked against the range its field allows: never wrapped,
    // cut or cast out of range.
    template <class Int>
    Int Integer(const json& value, const std::string& what, int64_t min = std::numeric_limits<Int>::min(),
                int64_t max = static_cast<int64_t>(std::numeric_limits<Int>::max())) const {
        std::string problem;
        // The bounds travel as int64_t. For uint64_t the default maximum would convert to -1 and
        // admit nothing, so calls reading that type must pass their own, as the two in Load do.
        // For narrower types the defaults are the type's own limits, which keeps the cast below
        // exact.
        const auto number = engine::JsonNumber::Integer(value, min, max, problem);
        if (!number) Fail(fmt::format("{} {}", what, problem));
        return static_cast<Int>(*number);
    }
    double Real(const json& value, const std::string& what, double min, double max) const {
        std::string problem;
        const auto number = engine::JsonNumber::Real(value, min, max, problem);
        if (!number) Fail(fmt::format("{} {}", what, problem));
        return *number;
    }

private:
    std::string file_;
};

}  // namespace

json Recording::ToJson() const {
    json launch = {{"seed", seed}, {"now", now}, {"autoplay", autoplay}, {"autoplay_skill", autoplaySkill}};
    // The host configuration is always written, as null when there is none, and Load insists on
    // the key. The three run length options below are left out when unset, and Load tests for
    // their presence.
    launch["host_config"] = hostConfig ? json(*hostConfig) : json();
    if (framesOption) launch["frames"] = *framesOption;
    if (secondsOption) launch["seconds"] = *secondsOption;
    if (levelsOption) launch["levels"] = *levelsOption;
    json list = json::array();
    for (const RecordedInput& input : inputs) {
        // nlohmann::json makes an object of a braced list only when each element is itself a pair
        // led by a string, so this becomes an array. A press ends up as [12, "down", "mouse",
        // 135.0, 400.0, target] and a key as [12, "key", name]; Load reads them by position.
        json entry = {input.frame, KindName(input.kind)};
        switch (input.kind) {
            case RecordedInput::Kind::Down:
            case RecordedInput::Kind::Move:
            case RecordedInput::Kind::Up:
                entry.push_back(input.fromScript ? "script" : "mouse");
                entry.push_back(static_cast<double>(input.position.x));
                entry.push_back(static_cast<double>(input.position.y));
                if (input.kind == RecordedInput::Kind::Down) entry.push_back(input.target);
                break;
            case RecordedInput::Kind::Key:
                entry.push_back(input.key);
                break;
            case RecordedInput::Kind::Host:
                entry.push_back(input.host);
                break;
            case RecordedInput::Kind::App:
                entry.push_back(input.fromScript ? "script" : "window");
                entry.push_back(engine::AppLifecycle::Name(input.app));
                break;
        }
        list.push_back(std::move(entry));
    }
    return {{"format", kFormat},           {"version", kVersion},       {"tables", tables},
            {"launch", std::move(launch)}, {"store", StoreJson(store)}, {"frames", frames},
            {"inputs", std::move(list)}};
}

void Recording::Save(const std::filesystem::path& file) const {
    json out = ToJson();
    // The right side of an assignment is evaluated first, so the digest is taken before operator[]
    // inserts "check". Load erases that key before it compares, which gives the same content.
    out["check"] = Check(out);
    // A failure to create the folder is dropped here; what the caller gets to see is the error of
    // the write below.
    std::error_code ignored;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
    try {
        engine::WriteNewFile(file, out.dump() + "\n");
    } catch (const std::system_error& error) {
        throw std::runtime_error("cannot write the recording " + file.string() + ": " + error.code().message());
    }
}

Recording Recording::Load(const std::filesystem::path& file, const std::string& tablesDigest) {
    const Reader reader(file.string());
    std::ifstream stream(file, std::ios::binary);
    if (!stream) reader.Fail("cannot be read");
    std::ostringstream text;
    text << stream.rdbuf();
    json root;
    try {
        root = engine::JsonText::Parse(text.str());
    } catch (const engine::JsonTextError& error) {
        reader.Fail(error.what());
    }
    // value() throws on anything but an object, and this line stands outside the try block below,
    // so the type is tested first. A missing "format" reads as null and is refused as well.
    if (!root.is_object() || root.value("format", json()) != kFormat) reader.Fail("not a lanesweep recording");
    const json& version = reader.At(root, "version");
    if (version != kVersion) {
        reader.Fail(
            fmt::format("made in recording format {}; this build replays format {} only", version.dump(), kVersion));
    }
    // A copy, because the digest must leave out "check" while `root` is still read further down. A
    // file without that key compares null with the digest and is refused.
    json withoutCheck = root;
    withoutCheck.erase("check");
    if (root.value("check", json()) != Check(withoutCheck))
        reader.Fail("its check digest does not match: the file was edited or damaged");
    if (reader.At(root, "tables") != tablesDigest) {
        reader.Fail(fmt::format("made with other configuration tables (digest {}, these are {})", root["tables"].dump(),
                                tablesDigest));
    }

    Recording recording;
    // at() and get() throw json::exception for a short array or a wrong type; the handler at the
    // end turns that into the same kind of refusal as Reader's own checks.
    try {
        recording.tables = root["tables"].get<std::string>();
        const json& launch = reader.At(root, "launch");
        recording.seed = reader.Integer<uint32_t>(reader.At(launch, "seed"), "the seed");
        recording.now = reader.At(launch, "now").get<std::string>();
        if (!reader.At(launch, "host_config").is_null())
            recording.hostConfig = launch["host_config"].get<std::string>();
        recording.autoplay = reader.At(launch, "autoplay").get<bool>();
        recording.autoplaySkill = reader.Real(reader.At(launch, "autoplay_skill"), "the autoplay skill", 0, 1);
        if (launch.contains("frames"))
            recording.framesOption = reader.Integer<int64_t>(launch["frames"], "--frames", 1);
        if (launch.contains("seconds")) {
            recording.secondsOption =
                reader.Real(launch["seconds"], "--seconds", 0, std::numeric_limits<double>::max());
        }
        if (launch.contains("levels")) recording.levelsOption = reader.Integer<int>(launch["levels"], "--levels", 1);
        for (const auto& [key, value] : reader.At(root, "store").items()) {
            const std::string type = value.at(0).get<std::string>();
            const std::string what = "store key \"" + key + "\"";
            if (type == "int")
                recording.store[key] = reader.Integer<int32_t>(value.at(1), what);
            else if (type == "float")
                recording.store[key] = static_cast<float>(reader.Real(value.at(1), what, -FLT_MAX, FLT_MAX));
            else if (type == "string")
                recording.store[key] = value.at(1).get<std::string>();
            else
                reader.Fail("store key \"" + key + "\" has an unknown type");
        }
        // Read before the inputs, since it is the upper bound for their frames. The maximum is
        // that of int64_t, because Integer carries its bounds in that type.
        recording.frames =
            reader.Integer<uint64_t>(reader.At(root, "frames"), "\"frames\"", 1, std::numeric_limits<int64_t>::max());
        for (const json& entry : reader.At(root, "inputs")) {
            RecordedInput input;
            // The bound is inclusive: with 600 frames, an input may carry any frame from 0 to 600.
            // The order of the inputs is kept as it stands in the file and is not checked.
            input.frame =
                reader.Integer<uint64_t>(entry.at(0), "an input's frame", 0, static_cast<int64_t>(recording.frames));
            const std::string kind = entry.at(1).get<std::string>();
            if (kind == "down" || kind == "move" || kind == "up") {
                input.kind = kind == "down"   ? RecordedInput::Kind::Down
                             : kind == "move" ? RecordedInput::Kind::Move
                                              : RecordedInput::Kind::Up;
                // Any word other than "script" counts as the mouse, and likewise as the window for
                // app events below.
                input.fromScript = entry.at(2).get<std::string>() == "script";
                input.position = {static_cast<float>(reader.Real(entry.at(3), "a pointer's x", -FLT_MAX, FLT_MAX)),
                                  static_cast<float>(reader.Real(entry.at(4), "a pointer's y", -FLT_MAX, FLT_MAX))};
                // Only a press has a sixth element; reading it for moves and releases would refuse
                // valid files.
                if (input.kind == RecordedInput::Kind::Down) input.target = entry.at(5).get<std::string>();
            } else if (kind == "key") {
                input.kind = RecordedInput::Kind::Key;
                input.key = entry.at(2).get<std::string>();
            } else if (kind == "host") {
                input.kind = RecordedInput::Kind::Host;
                input.host = entry.at(2);
            } else if (kind == "app") {
                input.kind = RecordedInput::Kind::App;
                input.fromScript = entry.at(2).get<std::string>() == "script";
                const auto event = engine::AppLifecycle::Parse(entry.at(3).get<std::string>());
                if (!event) reader.Fail("an app event of unknown name " + entry.at(3).dump());
                input.app = *event;
            } else {
                reader.Fail("an input of unknown kind \"" + kind + "\"");
            }
            recording.inputs.push_back(std::move(input));
        }
    } catch (const json::exception& error) {
        reader.Fail(std::string("malformed (") + error.what() + ")");
    }
    if (recording.frames == 0) reader.Fail("it holds no frames");
    return recording;
}

}  // namespace app
