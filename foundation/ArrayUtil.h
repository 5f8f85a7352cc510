#pragma once
// Binary search over sorted sequences (arrays, vectors), on the whole sequence or on a
// range [start, end) of it, and a one-element-per-line dump for debugging.
#include <algorithm>
#include <functional>
#include <iterator>
#include <ranges>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

namespace foundation {

class ArrayUtil {
public:
    // The first index in [start, end) whose element is not less than value; end when
    // there is none. Throws std::out_of_range when [start, end) is not inside the sequence.
    template <std::ranges::random_access_range Sequence, typename T, typename Less = std::less<>>
    static int LowerBound(const Sequence& sequence, int start, int end, const T& value, Less less = {});
    template <std::ranges::random_access_range Sequence, typename T, typename Less = std::less<>>
    static int LowerBound(const Sequence& sequence, const T& value, Less less = {});

    // The first index in [start, end) whose element is greater than value; end when none.
    template <std::ranges::random_access_range Sequence, typename T, typename Less = std::less<>>
    static int UpperBound(const Sequence& sequence, int start, int end, const T& value, Less less = {});
    template <std::ranges::random_access_range Sequence, typename T, typename Less = std::less<>>
    static int UpperBound(const Sequence& sequence, const T& value, Less less = {});

    // "i=0 first\ni=1 second\n": one line per element.
    template <std::ranges::input_range Sequence>
    static std::string ToString(const Sequence& sequence);

private:
    static void CheckRange(const char* operation, int start, int end, size_t size);
};

template <std::ranges::random_access_range Sequence, typename T, typename Less>
int ArrayUtil::LowerBound(const Sequence& sequence, int start, int end, const T& value, Less less) {
    CheckRange("LowerBound", start, end, std::ranges::size(sequence));
    const auto first = std::ranges::begin(sequence);
    const auto found = std::lower_bound(first + start, first + end, value, less);
    return static_cast<int>(found - first);
}

template <std::ranges::random_access_range Sequence, typename T, typename Less>
int ArrayUtil::LowerBound(const Sequence& sequence, const T& value, Less less) {
    return LowerBound(sequence, 0, static_cast<int>(std::ranges::size(sequence)), value, less);
}

template <std::ranges::random_access_range Sequence, typename T, typename Less>
int ArrayUtil::UpperBound(const Sequence& sequence, int start, int end, const T& value, Less less) {
    CheckRange("UpperBound", start, end, std::ranges::size(sequence));
    const auto first = std::ranges::begin(sequence);
    const auto found = std::upper_bound(first + start, first + end, value, less);
    return static_cast<int>(found - first);
}

template <std::ranges::random_access_range Sequence, typename T, typename Less>
int ArrayUtil::UpperBound(const Sequence& sequence, const T& value, Less less) {
    return UpperBound(sequence, 0, static_cast<int>(std::ranges::size(sequence)), value, less);
}

template <std::ranges::input_range Sequence>
std::string ArrayUtil::ToString(const Sequence& sequence) {
    std::string text;
    int index = 0;
    for (const auto& element : sequence) fmt::format_to(std::back_inserter(text), "i={} {}\n", index++, element);
    return text;
}

}  // namespace foundation
