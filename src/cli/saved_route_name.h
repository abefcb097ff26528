#pragma once
// The NAME argument of the commands on saved routes.

#include <string>

#include "cli/cli_args.h"
#include "storage/conversions.h"

namespace korvelin::cli {

// A saved route's file name, e.g. ABC2XYZ1.RTE (".RTE" in any case): a name of the home
// directory, never a path. Anything else is a UsageError naming `what`.
inline std::string savedRouteName(const std::string& what, const std::string& name) {
    const bool rte = name.size() > 4 && upperAscii(name.substr(name.size() - 4)) == ".RTE";
    if (name.find('/') != std::string::npos || !rte)
        throw UsageError(what + ": '" + name + "' is not the file name of a saved route, e.g. ABC2XYZ1.RTE");
    return name;
}

}  // namespace korvelin::cli
