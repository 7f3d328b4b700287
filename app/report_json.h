#pragma once
// The run report as JSON, the form --report prints.
#include <nlohmann/json.hpp>

#include "core/run_report.h"

namespace cs {

nlohmann::json ReportJson(const RunReport& report);

}  // namespace cs
