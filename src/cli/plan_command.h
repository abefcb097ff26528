#pragma once
// korvelin-cli plan and navlog share their options and the plan sequence: plan writes
// the report (and the navigation log with --navlog), navlog writes only the log.

#include <string>
#include <vector>

namespace korvelin::cli {

enum class PlanOutput { Report, Navlog };

int runPlanCommand(const std::vector<std::string>& args, PlanOutput output);

}  // namespace korvelin::cli
