#pragma once
// Runs a program of the build as a user would, with an argument vector (no shell in
// between), and captures what it prints.

#include <string>
#include <string_view>
#include <vector>

namespace korvelin::test {

struct ProgramRun {
    int status;  // the exit status, -1 when the program did not exit normally
    std::string out, err;
};

// Program arguments, joined with +.
struct Args : std::vector<std::string> {
    using std::vector<std::string>::vector;
    friend Args operator+(Args a, const Args& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
    // The arguments joined by blanks, for a failure message.
    std::string shown() const;
};

// `program` (a path, or a name looked up in PATH) with `args`, each one argument as
// given, in `directory` when one is given (else in the test's working directory). Standard output goes to `outFile` when one is
// given (a path such as /dev/full), and is then not captured. Standard input is
// /dev/null.
ProgramRun runProgram(const std::string& program, const Args& args, const std::string& outFile = {},
                      const std::string& directory = {});

// Option text split at blanks, for writing fixed options briefly: "--aircraft 0 --vfr"
// gives three arguments. No quoting: a path is its own argument.
Args words(std::string_view text);

}  // namespace korvelin::test
