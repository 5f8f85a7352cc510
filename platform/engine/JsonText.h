#pragma once
// JSON from outside the program (configuration files, tables, settings, host answers),
// parsed with a bound on how deep objects and arrays nest, and with errors that say
// where (line, column, the key being read) and what, but never quote the text: a
// settings file holds secrets.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class JsonTextError : public std::runtime_error {
public:
    JsonTextError(std::string problem, size_t line, size_t column, std::string key);

    const std::string& problem() const { return problem_; }
    size_t line() const { return line_; }
    size_t column() const { return column_; }
    // The key whose value was being read, or empty.
    const std::string& key() const { return key_; }

private:
    std::string problem_;
    size_t line_;
    size_t column_;
    std::string key_;
};

class JsonText {
public:
    // Deep enough for any of our files, shallow enough for every reader of the tree.
    static constexpr int kMaxDepth = 64;

    // Throws JsonTextError: what() reads "not valid JSON (line 3, column 7, in "key":
    // <problem>)", the problem being the parser's own words without the text read, or
    // "nested deeper than 64 levels" or "a number out of range".
    static nlohmann::json Parse(std::string_view text, int maxDepth = kMaxDepth);
    // The same checks without exceptions: a discarded value (is_discarded()) on any error.
    static nlohmann::json ParseOrDiscard(std::string_view text, int maxDepth = kMaxDepth);
};

}  // namespace engine
