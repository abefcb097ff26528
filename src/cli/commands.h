#pragma once
// The subcommands of korvelin-cli. Each command file registers itself with a static
// CommandRegistration, so adding a command means adding its file to the build.

#include <functional>
#include <string>
#include <vector>

namespace korvelin::cli {

struct Command {
    std::string name;     // "plan"
    std::string summary;  // one line for `korvelin-cli --help`
    // Runs with the arguments after the command name; returns the exit status.
    std::function<int(const std::vector<std::string>& args)> run;
    // The text of `korvelin-cli NAME --help`: main prints it, without running the
    // command, when any argument is --help or -h.
    std::string help;
};

const std::vector<Command>& commands();

struct CommandRegistration {
    explicit CommandRegistration(Command command);
};

}  // namespace korvelin::cli
