#pragma once
// The one check of a command's output files, made before any work: none may be a file of
// the data directory, an input of the command, or another of its outputs.

#include <string>
#include <vector>

#include "storage/output_file.h"

namespace korvelin::cli {

// A UsageError naming the option and the file when outputsRefusal finds one; outputs
// written to standard output ("-") are left out by the caller.
void checkOutputFiles(const std::string& home, const std::vector<NamedFile>& outputs,
                      const std::vector<NamedFile>& inputs = {});

}  // namespace korvelin::cli
