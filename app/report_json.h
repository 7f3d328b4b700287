#pragma once
// The run report as JSON, the form --report prints.
#include <nlohmann/json.hpp>

#include "platform/run_report.h"

namespace cs {

nlohmann::json ReportJson(const RunReport& report);

}  // namespace cs
