#pragma once
// Debug lines of the host SDK bridges, in the game logger's form (each argument's text
// followed by one blank; printc adds the colour tag). Written to the engine console
// only while s_Enabled is on, which it is not in the build.
#include <cstdint>
#include <string>
#include <type_traits>

class HostLog {
public:
    static inline bool s_Enabled = false;
    static constexpr const char* kColorTagStart = "<color=#0C7325>";
    static constexpr const char* kColorTagEnd = "</color>";

    template <class... T>
    static void print(const T&... args) {
        if (!s_Enabled) return;
        Write(Join(args...));
    }
    template <class... T>
    static void printc(const T&... args) {
        if (!s_Enabled) return;
        Write(kColorTagStart + Join(args...) + kColorTagEnd);
    }

private:
    template <class... T>
    static std::string Join(const T&... args) {
        std::string text;
        ((text += Text(args), text += ' '), ...);
        return text;
    }
    static std::string Text(const std::string& value) { return value; }
    static std::string Text(const char* value) { return value; }
    static std::string Text(bool value) { return value ? "True" : "False"; }
    template <class N, class = std::enable_if_t<std::is_arithmetic_v<N>>>
    static std::string Text(N value) {
        return std::to_string(value);
    }
    static void Write(const std::string& line);
};
