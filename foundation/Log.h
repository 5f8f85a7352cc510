#pragma once
// The game's switchable debug logger: lines go to the engine's console only while
// LOG_ENABLED is set, and it is off in a build. printc wraps a line in a colour tag.
#include <atomic>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>

class Log {
public:
    static inline std::atomic<bool> LOG_ENABLED{false};
    static constexpr std::string_view LOG_COLOR = "#0C7325";
    static constexpr std::string_view LOG_COLOR_TAG_START = "<color=#0C7325>";
    static constexpr std::string_view LOG_COLOR_TAG_END = "</color>";

    // The text form of every argument, each followed by one blank, as one message.
    template <typename... T>
    static void print(const T&... args) {
        if (!LOG_ENABLED) return;
        std::string& sb = Builder();
        sb.clear();
        ((AppendText(sb, args), sb += ' '), ...);
        Emit(sb);
    }

    // As print, wrapped in "<color=#0C7325>" ... "</color>".
    template <typename... T>
    static void printc(const T&... args) {
        if (!LOG_ENABLED) return;
        std::string& sb = Builder();
        sb.clear();
        sb += LOG_COLOR_TAG_START;
        ((AppendText(sb, args), sb += ' '), ...);
        sb += LOG_COLOR_TAG_END;
        Emit(sb);
    }

    // printc of the integers, each followed by "," (1, 2, 3 gives "1,2,3,").
    static void printList(std::span<const int> list);

    // The text form of one value, as log lines show it: text as it stands, booleans as
    // "True"/"False", numbers in their shortest exact decimal form (0.39f is "0.39").
    template <typename T>
    static void AppendText(std::string& out, const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            out += value ? "True" : "False";
        } else if constexpr (std::is_same_v<T, char>) {
            out += value;
        } else if constexpr (std::is_convertible_v<const T&, const char*>) {
            const char* text = value;
            if (text != nullptr) out += text;
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            out += std::string_view(value);
        } else if constexpr (std::is_enum_v<T>) {
            fmt::format_to(std::back_inserter(out), "{}", static_cast<std::underlying_type_t<T>>(value));
        } else {
            fmt::format_to(std::back_inserter(out), "{}", value);
        }
    }

private:
    // One builder per thread, reused by every call on it.
    static std::string& Builder();
    static void Emit(const std::string& line);
};
