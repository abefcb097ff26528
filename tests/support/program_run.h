#pragma once
// Runs a program of the build as a user would, through the shell, and captures what it
// prints.

#include <string>

namespace korvelin::test {

struct ProgramRun {
    int status;  // the exit status, -1 when the program did not exit normally
    std::string out, err;
};

// `program ARGS`, ARGS as the shell splits them, in `directory` when one is given (else
// in the test's working directory). Standard output goes to `outFile` when one is given
// (a path such as /dev/full), and is then not captured.
ProgramRun runProgram(const std::string& program, const std::string& args, const std::string& outFile = {},
                      const std::string& directory = {});

}  // namespace korvelin::test
