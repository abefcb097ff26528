#include "support/program_run.h"

#include <sys/wait.h>

#include <cstdlib>

#include "support/temp_dir.h"

namespace korvelin::test {

ProgramRun runProgram(const std::string& program, const std::string& args, const std::string& outFile,
                      const std::string& directory) {
    TempDir io;
    const std::string out = outFile.empty() ? io.file("out") : outFile;
    const std::string cd = directory.empty() ? "" : "cd '" + directory + "' && ";
    const std::string command = cd + "'" + program + "' " + args + " >'" + out + "' 2>'" + io.file("err") + "'";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, outFile.empty() ? io.readText("out") : "",
            io.readText("err")};
}

}  // namespace korvelin::test
