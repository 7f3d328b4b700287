#pragma once
// FieldReader: reads the fields of a data file's JSON objects and remembers the first fault
// as "<file>: <field>: why", so a loader can read on and report one clear message at the end.
// Optional fields left out keep the value the caller put there.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/ui_types.h"

namespace cs {

class Text;

class FieldReader {
public:
    using json = nlohmann::json;

    FieldReader(const std::string& path, std::string& error) : path_(path), error_(error) {}

    bool ok() const { return ok_; }
    bool Fail(const std::string& field, const std::string& why);

    // A finite number between lo and hi.
    bool Number(const json& obj, const std::string& key, const std::string& field, float& out, bool required,
                float lo = -1e6f, float hi = 1e6f);
    bool Integer(const json& obj, const std::string& key, const std::string& field, int& out, bool required, int lo,
                 int hi);
    bool Boolean(const json& obj, const std::string& key, const std::string& field, bool& out);
    bool Text(const json& obj, const std::string& key, const std::string& field, std::string& out, bool required);
    // A colour written as [red, green, blue], each 0..255.
    bool Rgb(const json& obj, const std::string& key, const std::string& field, Color& out);
    // An array field; null when missing (and then a fault if required).
    // An array of at most `most` entries: a longer one fails, naming the field, so a hostile
    // file cannot make a load take minutes or gigabytes.
    static constexpr size_t kMostEntries = 64;
    const json* Array(const json& obj, const std::string& key, const std::string& field, bool required,
                      size_t most = kMostEntries);
    bool Object(const json& v, const std::string& field);

    // "array[i]" or "array[i].key", for messages.
    static std::string Indexed(const std::string& array, size_t i, const std::string& key = "");

private:
    const std::string& path_;
    std::string& error_;
    bool ok_ = true;
};

}  // namespace cs
