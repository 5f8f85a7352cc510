#pragma once
// Included first into every file of the browser build (and only there): what the C++20
// library of emscripten 3.1.6 (libc++ 13) lacks and the code uses, with the standard's
// names and meaning. Threads never start in that build; jthread is here so the types
// that hold one compile.
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <atomic>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>

namespace std {

template <class To, class From>
    requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
To bit_cast(const From& from) noexcept {
    To to;
    std::memcpy(&to, &from, sizeof(To));
    return to;
}

template <class T>
    requires is_unbounded_array_v<T>
unique_ptr<T> make_unique_for_overwrite(size_t size) {
    return unique_ptr<T>(new remove_extent_t<T>[size]);
}

// Floating-point from_chars/to_chars through the C library, which in this build always
// reads and writes the "C" locale. to_chars gives the shortest text that reads back as
// the same value.
namespace lanesweep_web {
template <class F>
from_chars_result FloatFromChars(const char* first, const char* last, F& value, chars_format format) {
    // from_chars takes no sign "+", no leading space, no "0x"; strtod would.
    if (first == last || *first == '+' || *first == ' ' || *first == '\t' || *first == '\n') {
        return {first, errc::invalid_argument};
    }
    const char* digits = *first == '-' ? first + 1 : first;
    if (last - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        if (format != chars_format::hex) return {digits + 1, errc{}};  // "0" then stop, as the standard reads it
    }
    std::string text(first, last);
    if (format == chars_format::hex) text.insert(*first == '-' ? 1 : 0, "0x");
    char* end = nullptr;
    errno = 0;
    const double parsed = std::strtod(text.c_str(), &end);
    size_t used = static_cast<size_t>(end - text.c_str());
    if (format == chars_format::hex && used >= 2) used -= 2;
    if (used == 0) return {first, errc::invalid_argument};
    if (format == chars_format::fixed) {
        // no exponent: stop before an 'e'
        for (size_t i = 0; i < used; ++i) {
            if (first[i] == 'e' || first[i] == 'E') {
                return FloatFromChars(first, first + i, value, chars_format::general);
            }
        }
    }
    if (errno == ERANGE || (is_same_v<F, float> && std::isfinite(parsed) && std::fabs(parsed) > 3.4028235e38)) {
        return {first + used, errc::result_out_of_range};
    }
    value = static_cast<F>(parsed);
    return {first + used, errc{}};
}

template <class F>
to_chars_result FloatToChars(char* first, char* last, F value) {
    char text[64];
    int length = 0;
    for (int precision = 1; precision <= 17; ++precision) {
        length = std::snprintf(text, sizeof text, "%.*g", precision, static_cast<double>(value));
        if (static_cast<F>(std::strtod(text, nullptr)) == value || std::isnan(value)) break;
    }
    if (length > last - first) return {last, errc::value_too_large};
    std::memcpy(first, text, static_cast<size_t>(length));
    return {first + length, errc{}};
}
}  // namespace lanesweep_web

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format format = chars_format::general) {
    return lanesweep_web::FloatFromChars(first, last, value, format);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format format = chars_format::general) {
    return lanesweep_web::FloatFromChars(first, last, value, format);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return lanesweep_web::FloatToChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
    return lanesweep_web::FloatToChars(first, last, value);
}

// Cooperative stopping, as <stop_token> has it, for one owner and its thread.
class stop_token {
public:
    stop_token() = default;
    bool stop_requested() const noexcept { return state_ && state_->load(); }
    bool stop_possible() const noexcept { return state_ != nullptr; }

private:
    friend class stop_source;
    explicit stop_token(shared_ptr<atomic<bool>> state) : state_(std::move(state)) {}
    shared_ptr<atomic<bool>> state_;
};

class stop_source {
public:
    stop_source() : state_(make_shared<atomic<bool>>(false)) {}
    bool request_stop() noexcept { return !state_->exchange(true); }
    bool stop_requested() const noexcept { return state_->load(); }
    stop_token get_token() const noexcept { return stop_token(state_); }

private:
    shared_ptr<atomic<bool>> state_;
};

class jthread {
public:
    jthread() noexcept = default;
    template <class F, class... Args>
        requires(!is_same_v<remove_cvref_t<F>, jthread>)
    explicit jthread(F&& f, Args&&... args) {
        if constexpr (is_invocable_v<decay_t<F>, stop_token, decay_t<Args>...>) {
            thread_ = thread(std::forward<F>(f), source_.get_token(), std::forward<Args>(args)...);
        } else {
            thread_ = thread(std::forward<F>(f), std::forward<Args>(args)...);
        }
    }
    jthread(jthread&&) noexcept = default;
    jthread& operator=(jthread&& other) noexcept {
        Stop();
        thread_ = std::move(other.thread_);
        source_ = std::move(other.source_);
        return *this;
    }
    ~jthread() { Stop(); }
    bool joinable() const noexcept { return thread_.joinable(); }
    void join() { thread_.join(); }
    void detach() { thread_.detach(); }
    bool request_stop() noexcept { return source_.request_stop(); }
    stop_source get_stop_source() noexcept { return source_; }
    stop_token get_stop_token() const noexcept { return source_.get_token(); }

private:
    void Stop() {
        if (thread_.joinable()) {
            source_.request_stop();
            thread_.join();
        }
    }
    stop_source source_;
    thread thread_;
};

}  // namespace std
