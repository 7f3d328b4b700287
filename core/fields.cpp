/*
 * Splits a field list one name at a time, shortening the caller's view so that repeated calls walk
 * it in order.
 */
#include "core/fields.h"

namespace cs::detail {

std::string_view NextFieldName(std::string_view& names) {
    const size_t comma = names.find(',');
    std::string_view name = names.substr(0, comma);
    // From "a, b" this leaves " b", whose space the next call trims.
    names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
    while (!name.empty() && (name.front() == ' ' || name.front() == '\n' || name.front() == '\t'))
        name.remove_prefix(1);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\n' || name.back() == '\t')) name.remove_suffix(1);
    return name;
}

}  // namespace cs::detail
