/*
 * Builds the text that names a record in messages from its runtime type and slot position.
 */
#include "storage/RecordItem.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace storage {

std::string RecordItem::ToString() const { return TypeName() + ": position=" + std::to_string(position); }

std::string RecordItem::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle returns malloc'ed memory, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Drop the namespaces, but not inside template arguments.
    const size_t templateStart = name.find('<');
    // For "a::B<c::D>" the search runs back from '<' and leaves "B<c::D>"; with no '<' it covers
    // the whole name.
    const size_t scope = name.rfind("::", templateStart);
    if (scope != std::string::npos) name.erase(0, scope + 2);
    return name;
}

}  // namespace storage
