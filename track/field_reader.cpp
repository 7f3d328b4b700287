/*
 * Checks JSON fields one at a time and copies a value to the caller's variable only after its type
 * and range have passed. `key` is what is looked up, `field` the name used in messages. Each fault
 * goes through Fail, so a loader may ignore the single results and ask ok() at the end.
 */
#include "track/field_reader.h"

#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

namespace cs {

// Returns false so that a reader can end with `return Fail(...)`. Later faults leave the first
// message alone. path_ and error_ are references to the constructor's arguments, so both strings
// must outlive the reader.
bool FieldReader::Fail(const std::string& field, const std::string& why) {
    if (ok_) error_ = path_ + ": " + field + ": " + why;
    ok_ = false;
    return false;
}

bool FieldReader::Number(const json& obj, const std::string& key, const std::string& field, float& out, bool required,
                         float lo, float hi) {
    if (!obj.contains(key)) return required ? Fail(field, "missing") : true;
    const json& v = obj.at(key);
    if (!v.is_number()) return Fail(field, "must be a number");
    const double d = v.get<double>();
    // Both bounds are allowed. NaN would pass the two comparisons, hence the separate finite test.
    if (!std::isfinite(d) || d < lo || d > hi) {
        std::ostringstream why;
        why << "must lie between " << lo << " and " << hi;
        return Fail(field, why.str());
    }
    out = static_cast<float>(d);
    return true;
}

bool FieldReader::Integer(const json& obj, const std::string& key, const std::string& field, int& out, bool required,
                          int lo, int hi) {
    if (!obj.contains(key)) return required ? Fail(field, "missing") : true;
    const json& v = obj.at(key);
    if (!v.is_number_integer()) return Fail(field, "must be a whole number");
    // Compared as long long, so a number too big for int is refused before the cast.
    const long long n = v.get<long long>();
    if (n < lo || n > hi) return Fail(field, "must lie between " + std::to_string(lo) + " and " + std::to_string(hi));
    out = static_cast<int>(n);
    return true;
}

// Has no `required` flag: a missing key is a fault here, whereas Rgb below accepts one and leaves
// `out` as it was.
bool FieldReader::Boolean(const json& obj, const std::string& key, const std::string& field, bool& out) {
    if (!obj.contains(key)) return Fail(field, "missing");
    if (!obj.at(key).is_boolean()) return Fail(field, "must be true or false");
    out = obj.at(key).get<bool>();
    return true;
}

bool FieldReader::Text(const json& obj, const std::string& key, const std::string& field, std::string& out,
                       bool required) {
    if (!obj.contains(key)) return required ? Fail(field, "missing") : true;
    if (!obj.at(key).is_string()) return Fail(field, "must be a text");
    out = obj.at(key).get<std::string>();
    return true;
}

bool FieldReader::Rgb(const json& obj, const std::string& key, const std::string& field, Color& out) {
    if (!obj.contains(key)) return true;
    const json& v = obj.at(key);
    if (!v.is_array() || v.size() != 3) return Fail(field, "must be [red, green, blue], each 0..255");
    float c[3] = {};
    for (size_t i = 0; i < 3; ++i) {
        if (!v[i].is_number() || !std::isfinite(v[i].get<double>()) || v[i].get<double>() < 0 ||
            v[i].get<double>() > 255)
            return Fail(field, "must be [red, green, blue], each 0..255");
        // Scales 0..255 to 0..1: [255, 0, 51] becomes 1, 0, 0.2. Collecting in `c` keeps `out`
        // untouched when a later entry is bad.
        c[i] = v[i].get<float>() / 255.0f;
    }
    out = {c[0], c[1], c[2], 1};
    return true;
}

// The pointer leads into `obj` and is good only as long as that lives. Null can also mean an
// optional array left out, which is no fault; ok() tells the two apart.
const nlohmann::json* FieldReader::Array(const json& obj, const std::string& key, const std::string& field,
                                         bool required, size_t most) {
    if (!obj.contains(key)) {
        if (required) Fail(field, "missing");
        return nullptr;
    }
    if (!obj.at(key).is_array()) {
        Fail(field, "must be an array");
        return nullptr;
    }
    if (obj.at(key).size() > most) {
        Fail(field, "holds " + std::to_string(obj.at(key).size()) + " entries, more than the " + std::to_string(most) +
                        " it may have");
        return nullptr;
    }
    return &obj.at(key);
}

bool FieldReader::Object(const json& v, const std::string& field) {
    return v.is_object() ? true : Fail(field, "must be an object");
}

// ("props", 2, "x") gives "props[2].x"; with an empty key it gives "props[2]".
std::string FieldReader::Indexed(const std::string& array, size_t i, const std::string& key) {
    std::string s = array + "[" + std::to_string(i) + "]";
    return key.empty() ? s : s + "." + key;
}

}  // namespace cs
