// korvelin-cli: works on the same data files as the korvelin program.
#include <algorithm>
#include <iostream>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "storage/directory_lock.h"
#include "storage/io_error.h"
#include "storage/route_files.h"

namespace korvelin::cli {

namespace {
// A function-local static exists before its first use, so CommandRegistration objects in other
// files can register during static initialisation whatever order those files are initialised in.
std::vector<Command>& registry() {
    static std::vector<Command> all;
    return all;
}

// Lists the commands in registration order, with each summary aligned two spaces past the longest
// name. For example, with "import-route" (12 characters) the longest, "map" is followed by 11
// spaces.
void printHelp(std::ostream& out) {
    out << "Usage: korvelin-cli COMMAND [OPTIONS]\n\n"
           "The companion tool of the Korvelin VFR flight planner. It works on the same data\n"
           "files as the program (navaid files, Aircraft.dat, setup.dat, ROUTE.DAT), in the\n"
           "data directory: the one --home DIR names, else as the program chooses it, the\n"
           "directory KORVELIN_DATA_DIR names, else the current directory when it holds a\n"
           "navaid database (A.IDX ...), else your data directory ($XDG_DATA_HOME/korvelin,\n"
           "by default ~/.local/share/korvelin).\n\nCommands:\n";
    std::size_t width = 0;
    for (const Command& command : registry()) width = std::max(width, command.name.size());
    for (const Command& command : registry())
        out << "  " << command.name << std::string(width - command.name.size() + 2, ' ') << command.summary
            << "\n";
    out << "\n'korvelin-cli COMMAND --help' explains a command's options; 'korvelin-cli --version'\n"
           "shows the version.\n";
}
}  // namespace

const std::vector<Command>& commands() { return registry(); }

// Each command file defines one of these at namespace scope, and that is how it joins the
// registry.
CommandRegistration::CommandRegistration(Command command) { registry().push_back(std::move(command)); }

}  // namespace korvelin::cli

int main(int argc, char** argv) {
    using namespace korvelin::cli;
    // The program name is dropped, so args[0] is the command.
    const std::vector<std::string> args(argv + 1, argv + argc);
    // --version is recognised only as the first argument.
    if (!args.empty() && args[0] == "--version") {
        std::cout << "korvelin-cli " KORVELIN_VERSION "\n";
        return 0;
    }
    // With no arguments the help goes to stderr with exit 2, as for a usage error; asked-for help
    // goes to stdout with exit 0.
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        printHelp(args.empty() ? std::cerr : std::cout);
        return args.empty() ? 2 : 0;
    }
    // Commands are matched by exact name in registration order, so if two share a name only the
    // first is ever run.
    for (const Command& command : commands()) {
        if (command.name != args[0]) continue;
        // Set before the command runs, so a directory lock it takes carries the command's name.
        korvelin::setLockHolderName("korvelin-cli " + command.name);
        // --help or -h anywhere after the command counts, even where it stands as an option's
        // value. A command with empty help text is run instead.
        const bool help = std::any_of(args.begin() + 1, args.end(),
                                      [](const std::string& arg) { return arg == "--help" || arg == "-h"; });
        if (help && !command.help.empty()) {
            std::cout << command.help;
            return 0;
        }
        try {
            // The command sees only the arguments after its name.
            return command.run(std::vector<std::string>(args.begin() + 1, args.end()));
        } catch (const UsageError& e) {
            // Several lines when it lists navaids; their texts are escaped where they are put in.
            std::cerr << "korvelin-cli " << command.name << ": " << terminalLines(e.what()) << "\n";
            // Usage errors exit with 2; every other caught error below exits with 1.
            return 2;
        } catch (const DataError& e) {
            std::cerr << "korvelin-cli " << command.name << ": " << terminalText(e.what()) << "\n";
            return 1;
        } catch (const korvelin::IoError& e) {
            // A data file that is not there: say why the command looked in that directory.
            const bool missing = e.code() == korvelin::ioerr::kFileNotFound;
            std::cerr << "korvelin-cli " << command.name << ": " << terminalText(e.what())
                      << (missing ? homeHint() : std::string()) << "\n";
            return 1;
        } catch (const korvelin::DirectoryBusy& e) {
            std::cerr << "korvelin-cli " << command.name << ": " << terminalText(e.what()) << "\n";
            return 1;
        } catch (const korvelin::RouteFileError& e) {
            std::cerr << "korvelin-cli " << command.name << ": " << terminalText(e.what()) << "\n";
            return 1;
        }
    }
    std::cerr << "korvelin-cli: unknown command '" << args[0] << "' (try --help)\n";
    return 2;
}
