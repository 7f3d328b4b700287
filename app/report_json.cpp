/*
 * Turns a run report into one JSON object, each value keeping its type and a std::monostate
 * becoming null.
 */
#include "app/report_json.h"

namespace cs {

namespace {

struct ToJson {
    nlohmann::json operator()(std::monostate) const { return nullptr; }
    nlohmann::json operator()(std::int64_t v) const { return v; }
    nlohmann::json operator()(double v) const { return v; }
    nlohmann::json operator()(const std::string& v) const { return v; }
};

}  // namespace

nlohmann::json ReportJson(const RunReport& report) {
    // Starting as an object makes an empty report come out as {} and not null.
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [name, value] : report.values()) out[name] = std::visit(ToJson{}, value);
    return out;
}

}  // namespace cs
