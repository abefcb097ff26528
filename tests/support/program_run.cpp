/*
 * Starts a program with posix_spawnp, with no shell in between, and gives back its exit status and
 * what it printed. Standard input is /dev/null. Standard error always goes to a file in a fresh
 * TempDir, and so does standard output unless the caller names a file for it. After the child is
 * reaped, those files are read back. FileActions owns the spawn's list of file actions for the
 * length of one call. words and Args::shown split and join argument text at single blanks.
 */
#include "support/program_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <stdexcept>

#include "support/temp_dir.h"

extern char** environ;

namespace korvelin::test {

namespace {

// Owns the file actions of one spawn.
class FileActions {
public:
    // The action list is set up here and torn down in the destructor. Copying is deleted because a
    // copy would destroy the same list twice.
    FileActions() { ::posix_spawn_file_actions_init(&actions_); }
    ~FileActions() { ::posix_spawn_file_actions_destroy(&actions_); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
    void open(int fd, const std::string& path, int flags) {
        // Mode 0644 matters only when O_CREAT actually makes the file. Failure throws, so the
        // spawn never runs with a part-built list.
        if (::posix_spawn_file_actions_addopen(&actions_, fd, path.c_str(), flags, 0644) != 0)
            throw std::runtime_error("posix_spawn_file_actions_addopen failed");
    }
    void changeDirectory(const std::string& directory) {
        // The _np call is a non-portable extension. The change of directory runs in the child, in
        // list order, before the program starts.
        if (::posix_spawn_file_actions_addchdir_np(&actions_, directory.c_str()) != 0)
            throw std::runtime_error("posix_spawn_file_actions_addchdir_np failed");
    }
    const posix_spawn_file_actions_t* get() const { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

}  // namespace

ProgramRun runProgram(const std::string& program, const Args& args, const std::string& outFile,
                      const std::string& directory) {
    // io outlives the wait and the reads at the return, so its out and err files exist for as long
    // as they are needed.
    TempDir io;
    FileActions actions;
    actions.open(0, "/dev/null", O_RDONLY);
    actions.open(1, outFile.empty() ? io.file("out") : outFile, O_WRONLY | O_CREAT | O_TRUNC);
    actions.open(2, io.file("err"), O_WRONLY | O_CREAT | O_TRUNC);
    if (!directory.empty()) actions.changeDirectory(directory);  // after the opens: their paths are whole

    std::vector<char*> argv;
    // argv has to be char* because of the spawn signature. The strings belong to program and args,
    // which outlive the spawn call.
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    // A bare name (pdftotext, flock) is looked up in PATH, as a shell would.
    pid_t pid = 0;
    // posix_spawnp reports failure through its return value, not errno. Only a nonzero result is
    // treated as a start failure.
    if (const int err = ::posix_spawnp(&pid, program.c_str(), actions.get(), nullptr, argv.data(), environ); err != 0)
        throw std::runtime_error("cannot start " + program);
    int raw = 0;
    // A signal can interrupt waitpid, and EINTR retries it. Any other error throws rather than
    // returning a status that was never read.
    while (::waitpid(pid, &raw, 0) < 0)
        if (errno != EINTR) throw std::runtime_error("waitpid failed for " + program);
    // A child ended by a signal has no exit code, so status is -1. out is empty when standard
    // output went to the caller's file.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, outFile.empty() ? io.readText("out") : "", io.readText("err")};
}

Args words(std::string_view text) {
    Args result;
    std::size_t start = 0;
    while (start < text.size()) {
        if (text[start] == ' ') {
            ++start;
            continue;
        }
        // find gives npos at the last word, and min caps it at the text size. For example, "--vfr
        // x" gives "--vfr" (end 5), skips both blanks, then gives "x" (end 8).
        const std::size_t end = std::min(text.find(' ', start), text.size());
        result.emplace_back(text.substr(start, end - start));
        start = end;
    }
    return result;
}

std::string Args::shown() const {
    std::string text;
    // A blank goes in only before every argument after the first, so {"a","b"} becomes "a b". An
    // empty first argument gets no blank after it.
    for (const std::string& arg : *this) text += (text.empty() ? "" : " ") + arg;
    return text;
}

}  // namespace korvelin::test
