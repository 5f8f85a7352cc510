#include "foundation/ArrayUtil.h"

namespace foundation {

void ArrayUtil::CheckRange(const char* operation, int start, int end, size_t size) {
    if (start < 0 || start > end || static_cast<size_t>(end) > size) {
        throw std::out_of_range(std::string("ArrayUtil.") + operation + ": range [" + std::to_string(start) + ", " +
                                std::to_string(end) + ") is not inside a sequence of " + std::to_string(size));
    }
}

}  // namespace foundation
