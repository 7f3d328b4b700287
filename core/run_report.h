#pragma once
// RunReport: the figures a run produced, by name, that --report prints as one JSON line.
// Components set their figures every frame; a figure is a whole number, a number, a text or
// empty (printed as null). The engine keeps no JSON type, so the game folders stay free of
// the JSON library; the app turns the report into its line.
#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace cs {

class RunReport {
public:
    using Value = std::variant<std::monostate, std::int64_t, double, std::string>;

    void Set(const std::string& name, std::int64_t value) { values_[name] = value; }
    void Set(const std::string& name, int value) { values_[name] = static_cast<std::int64_t>(value); }
    void Set(const std::string& name, double value) { values_[name] = value; }
    void Set(const std::string& name, std::string value) { values_[name] = std::move(value); }
    void Set(const std::string& name, const char* value) { values_[name] = std::string(value); }
    void SetEmpty(const std::string& name) { values_[name] = std::monostate{}; }

    // The figures in name order; a missing name is absent.
    const std::map<std::string, Value>& values() const { return values_; }
    const Value* Find(const std::string& name) const {
        auto it = values_.find(name);
        return it == values_.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, Value> values_;
};

}  // namespace cs
