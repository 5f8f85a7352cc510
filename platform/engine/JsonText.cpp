#include "platform/engine/JsonText.h"

#include <cerrno>
#include <cstdlib>
#include <optional>

namespace engine {

namespace {

// In bytes; a longer key is cut to this length in error messages.
constexpr size_t kMaxKeyShown = 60;

// Both count from 1. Columns count bytes, so a two-byte UTF-8 letter advances the column by two.
struct Place {
    size_t line = 1;
    size_t column = 1;
};

// One pass over the text before the parser sees it: finds nesting beyond the bound and
// numbers no double can hold, and remembers the last key read before a given offset.
class Scan {
public:
    Scan(std::string_view text, int maxDepth) : text_(text), maxDepth_(maxDepth) {}

    // The first fault, if any.
    std::optional<JsonTextError> FirstFault() {
        int depth = 0;
        for (size_t i = 0; i < text_.size(); ++i) {
            const char c = text_[i];
            if (c == '"') {
                // Lands on the closing quote and the loop steps past it, so brackets, colons and
                // digits inside strings are not looked at.
                i = SkipString(i);
            } else if (c == '{' || c == '[') {
                // With a bound of 2, the text [[[ fails at its third bracket, offset 2.
                if (++depth > maxDepth_) return Fault(i, "nested deeper than " + std::to_string(maxDepth_) + " levels");
            } else if (c == '}' || c == ']') {
                // A stray closing bracket can take this below zero; the parser then stops at that
                // bracket with a syntax error.
                --depth;
            } else if (c == ':') {
                // Outside strings a colon follows a key, so the string just skipped is one. String
                // values never get here.
                key_ = lastString_;
            } else if (c == '-' || (c >= '0' && c <= '9')) {
                const size_t start = i;
                while (i + 1 < text_.size() && NumberChar(text_[i + 1])) ++i;
                if (OutOfRange(text_.substr(start, i - start + 1))) return Fault(start, "a number out of range");
            }
        }
        return std::nullopt;
    }

    // The key read last before byte `offset`.
    std::string KeyBefore(size_t offset) {
        key_ = {};
        for (size_t i = 0; i < text_.size() && i < offset; ++i) {
            if (text_[i] == '"') {
                i = SkipString(i);
            } else if (text_[i] == ':') {
                key_ = lastString_;
            }
        }
        return std::string(key_);
    }

    Place PlaceOf(size_t offset) const {
        Place place;
        for (size_t i = 0; i < offset && i < text_.size(); ++i) {
            if (text_[i] == '\n') {
                ++place.line;
                place.column = 1;
            } else {
                ++place.column;
            }
        }
        return place;
    }

private:
    static bool NumberChar(char c) {
        return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
    }

    static bool OutOfRange(std::string_view number) {
        // Without an exponent it takes over 300 digits to pass the largest double.
        if (number.size() < 300 && number.find_first_of("eE") == std::string_view::npos) return false;
        const std::string text(number);
        errno = 0;
        const double value = std::strtod(text.c_str(), nullptr);
        return errno == ERANGE && (value == HUGE_VAL || value == -HUGE_VAL);
    }

    // From the opening quote at `open`, returns the offset of the closing one.
    size_t SkipString(size_t open) {
        size_t i = open + 1;
        while (i < text_.size() && text_[i] != '"') i += text_[i] == '\\' ? 2 : 1;
        const size_t end = std::min(i, text_.size());
        lastString_ = text_.substr(open + 1, std::min(end - open - 1, kMaxKeyShown));
        return end;
    }

    JsonTextError Fault(size_t offset, std::string problem) const {
        const Place place = PlaceOf(offset);
        return JsonTextError(std::move(problem), place.line, place.column, std::string(key_));
    }

    std::string_view text_;
    int maxDepth_;
    // Views into the text, which outlives the scan.
    std::string_view lastString_;
    std::string_view key_;
};

// The parser's description of a syntax error without the text it had read.
std::string SyntaxProblem(const std::string& message) {
    // Cuts the parser's message at both ends: the prefix up to the position, which the caller
    // reports itself, and everything from the last text read onwards, which would quote the input.
    std::string problem = message;
    if (const size_t column = problem.find("column "); column != std::string::npos) {
        if (const size_t colon = problem.find(": ", column); colon != std::string::npos) problem.erase(0, colon + 2);
    }
    if (const size_t lastRead = problem.find("; last read:"); lastRead != std::string::npos) problem.erase(lastRead);
    return problem;
}

std::string Describe(const std::string& problem, size_t line, size_t column, const std::string& key) {
    std::string where = "line " + std::to_string(line) + ", column " + std::to_string(column);
    if (!key.empty()) where += ", in \"" + key + "\"";
    return "not valid JSON (" + where + ": " + problem + ")";
}

}  // namespace

// The base class is initialised first, so the message is built before problem and key are moved
// from.
JsonTextError::JsonTextError(std::string problem, size_t line, size_t column, std::string key)
    : std::runtime_error(Describe(problem, line, column, key)),
      problem_(std::move(problem)),
      line_(line),
      column_(column),
      key_(std::move(key)) {}

nlohmann::json JsonText::Parse(std::string_view text, int maxDepth) {
    Scan scan(text, maxDepth);
    if (auto fault = scan.FirstFault()) throw *fault;
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& error) {
        // The parser counts bytes from 1, the scan from 0; a position of 0 stays 0.
        const size_t offset = error.byte > 0 ? error.byte - 1 : 0;
        const Place place = scan.PlaceOf(offset);
        throw JsonTextError(SyntaxProblem(error.what()), place.line, place.column, scan.KeyBefore(offset));
    } catch (const nlohmann::json::exception& error) {
        // Any other refusal of the parser; its message may quote the text, so it is not passed on.
        throw JsonTextError("the parser refused it (error " + std::to_string(error.id) + ")", 1, 1, "");
    }
}

nlohmann::json JsonText::ParseOrDiscard(std::string_view text, int maxDepth) {
    // The scan's faults give the same discarded value as a syntax error, so the caller cannot tell
    // them apart.
    if (Scan(text, maxDepth).FirstFault()) return nlohmann::json(nlohmann::json::value_t::discarded);
    // The final false turns the parser's exceptions off.
    return nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
}

}  // namespace engine
