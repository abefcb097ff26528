// korvelin-cli import ourairports: builds a navaid database from the OurAirports CSV
// exports, by default those shipped with the program.
#include <unistd.h>

#include <filesystem>
#include <iostream>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "maintenance/data_directory.h"
#include "maintenance/ourairports_import.h"
#include "storage/io_error.h"

namespace korvelin::cli {

namespace {

// Printed by main for 'import --help'. Its option names must match the value options and flags
// handed to Arguments in runImport, or the text describes options that are refused.
constexpr const char* kUsage =
    "Usage: korvelin-cli import ourairports --home DIR [--csv-dir D] [--regions LIST] [--replace]\n"
    "                                       [--verbose]\n\n"
    "Writes a complete navaid database (0.IDX ... 9.IDX, A.IDX ... Z.IDX) into DIR from the\n"
    "OurAirports CSV exports: airports, VORs and NDBs. Beside them SIMCODES.TAB keeps the\n"
    "code the simulators know each airport by (ICAO code, else GPS code, else identifier),\n"
    "which export and import-route use.\n\n"
    "  --home DIR      the directory to write (created when missing); --out DIR is the\n"
    "                  same option by its older name\n"
    "  --csv-dir D     where navaids.csv, runways.csv, airport-frequencies.csv and the\n"
    "                  *airports*.csv files are (default: the shipped data, ourairports/\n"
    "                  in share/korvelin beside the program's bin directory)\n"
    "  --regions LIST  countries (US,CA) or regions (US-CA,US-NV,CA-BC) to import, comma\n"
    "                  separated (default: every country of the airports files)\n"
    "  --replace       overwrite a navaid database that DIR already holds (its files are\n"
    "                  replaced only once every new file is written)\n"
    "  --verbose       list every identifier collision (the summary gives their number)\n";

// Splits a comma-separated list and accepts each piece only by its shape: exactly two characters,
// or four to six with '-' as the third. Letters are not checked. "US,US-CA" gives "US" then
// "US-CA". An empty list, an empty piece ("US,,CA") or a trailing comma ("US,") throws UsageError.
std::vector<std::string> parseRegions(const std::string& text) {
    std::vector<std::string> regions;
    std::size_t start = 0;
    // The test is <= so the piece after the last comma is still read, and an empty text still
    // yields one empty piece, which is then refused.
    while (start <= text.size()) {
        // find returns npos for the last piece; clamping it to the size makes substr take the rest
        // of the text and start step past the end, ending the loop.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string region = text.substr(start, comma - start);
        const bool country = region.size() == 2;
        // The size test comes first, so region[2] is read only when the piece has at least four
        // characters.
        const bool subdivision = region.size() >= 4 && region.size() <= 6 && region[2] == '-';
        if (!country && !subdivision)
            throw UsageError("--regions wants countries or regions such as US,CA or US-CA,US-NV, not '" +
                             region + "'");
        regions.push_back(region);
        start = comma + 1;
    }
    return regions;
}

int runImport(const std::vector<std::string>& args) {
    // The first list names options that take a value, and the second names bare flags.
    const Arguments arguments(args, {"--home", "--out", "--csv-dir", "--regions"}, {"--replace", "--verbose"});
    if (arguments.positional().size() != 1 || arguments.positional()[0] != "ourairports")
        throw UsageError("the only source is 'ourairports': korvelin-cli import ourairports --home DIR");
    ImportOptions options;
    // --home wins; --out is accepted as its older name.
    const std::optional<std::string> out = valueOrAlias(arguments, "--home", "--out");
    if (!out) throw UsageError("missing option --home (the directory to write)");
    options.outDirectory = *out;
    // Without --csv-dir the CSV files come from the shipped data directory's ourairports
    // subdirectory.
    options.csvDirectory = arguments.value("--csv-dir").value_or(sharedDataDirectory() + "/ourairports");
    if (const auto regions = arguments.value("--regions")) options.regions = parseRegions(*regions);
    options.replace = arguments.has("--replace");
    // Progress is drawn only when stderr is a terminal, so a redirected stderr gets no
    // carriage-return lines.
    const bool terminal = ::isatty(STDERR_FILENO) == 1;
    if (terminal)
        options.progress = [](const std::string& stage, int percent) {
            // \r goes back to the start of the line and \033[K erases the rest of it, so a shorter
            // stage name does not leave old characters behind.
            std::cerr << "\rimporting: " << percent << "% " << stage << "\033[K" << std::flush;
        };
    // The lambda clears any progress line before the error, and its return value 1 becomes the
    // exit status.
    auto fail = [terminal](const std::string& message) {
        if (terminal) std::cerr << "\r\033[K";
        std::cerr << "korvelin-cli import: " << terminalText(message) << "\n";
        return 1;
    };
    // A failed write leaves no new file: the letter files are renamed into place only
    // once all of them are written.
    const std::string leftAlone = navaidDatabaseExists(options.outDirectory)
                                      ? "; the navaid database in " + options.outDirectory + " was left as it was"
                                      : "; no navaid database was written";
    try {
        const ImportSummary summary = importOurAirports(options);
        // On success the progress line is wiped before the summary goes to stdout.
        if (terminal) std::cerr << "\r\033[K" << std::flush;
        std::cout << terminalLines("Navaid database written to " + options.outDirectory + "\n" +
                                  summaryText(summary, arguments.has("--verbose")));
        return 0;
    } catch (const ImportError& e) {
        return fail(e.what());
    } catch (const std::filesystem::filesystem_error& e) {  // the output directory cannot be made
        return fail("cannot make the directory " + shortenedPath(e.path1().string()) + ": " + e.code().message() +
                    leftAlone);
    } catch (const IoError& e) {  // a file that exists but cannot be read or written
        return fail(e.what() + leftAlone);
    }
}

// Constructed during static initialisation, it adds the command to main's registry before main
// runs.
const CommandRegistration registration{
    {"import", "build a navaid database from OurAirports data (import ourairports --out DIR)", runImport, kUsage}};

}  // namespace

}  // namespace korvelin::cli
