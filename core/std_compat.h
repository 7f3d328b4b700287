#pragma once
// The few C++20 library pieces the browser build's standard library (libc++ 13, under clang 14)
// lacks, so the game's code stays one code for both toolchains:
// - <coroutine>: clang 14 still has <experimental/coroutine>; the names used are in cs::coro.
// - std::from_chars for floating point: FromChars reads a double with the same contract.
// - glibc's malloc_trim: ReturnFreePages hands the allocator's free pages back where it can.
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#if __has_include(<coroutine>)
#include <coroutine>
namespace cs::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace cs::coro
#else
#include <experimental/coroutine>
namespace cs::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace cs::coro
#endif

namespace cs {

// std::from_chars for a double in its general format, over strtod: no leading blanks or '+',
// and no hexadecimal (of "0x1" only the "0" is read), which strtod would take. Exposed so the
// desktop tests hold it to the library's own answers.
inline std::from_chars_result StrtodFromChars(const char* first, const char* last, double& value) {
    const char* digits = first != last && *first == '-' ? first + 1 : first;
    if (digits == last || *digits == ' ' || *digits == '+' || *digits == '-' || (*digits >= '\t' && *digits <= '\r'))
        return {first, std::errc::invalid_argument};
    std::string text(first, last);
    const size_t sign = static_cast<size_t>(digits - first);
    if (text.size() > sign + 1 && text[sign] == '0' && (text[sign + 1] == 'x' || text[sign + 1] == 'X'))
        text.resize(sign + 1);
    errno = 0;
    char* end = nullptr;
    const double parsed = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* ptr = first + (end - text.c_str());
    if (errno == ERANGE) return {ptr, std::errc::result_out_of_range};
    value = parsed;
    return {ptr, std::errc()};
}

inline std::from_chars_result FromChars(const char* first, const char* last, double& value) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value);
#else
    return StrtodFromChars(first, last, value);
#endif
}

// A heap in the browser's linear memory never shrinks: there is nothing to hand back.
inline void ReturnFreePages() {
#if defined(__GLIBC__)
    ::malloc_trim(0);
#endif
}

}  // namespace cs
