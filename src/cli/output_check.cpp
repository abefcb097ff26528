/*
 * Turns any refusal from outputsRefusal into a UsageError with terminal-safe text, saying nothing
 * was written.
 */
#include "cli/output_check.h"

#include "cli/cli_args.h"

namespace korvelin::cli {

void checkOutputFiles(const std::string& home, const std::vector<NamedFile>& outputs,
                      const std::vector<NamedFile>& inputs) {
    if (const std::optional<std::string> refusal = outputsRefusal(outputs, inputs, home))
        throw UsageError(terminalText(*refusal) + "; nothing was written");
}

}  // namespace korvelin::cli
