#include "maintenance/data_directory.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "maintenance/ourairports_import.h"
#include "storage/data_paths.h"
#include "storage/directory_lock.h"
#include "storage/io_error.h"
#include "storage/navaid_database.h"

namespace korvelin {

namespace fs = std::filesystem;

namespace {

const std::array<const char*, 2> kSampleFiles{"Aircraft.dat", "KORVELIN.BMP"};

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

std::string homeDirectory() {
    std::string home = environment("HOME");
    if (!home.empty()) return home;
    // Without HOME, the password database's entry of the user.
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr)
        home = entry->pw_dir;
    return home;
}

// Work in progress lives in hidden directories inside the data directory itself: a
// staging directory ".korvelin-prepare-XXXXXX" while the files are made, renamed to
// ".korvelin-prepared" once all of them are complete. That rename is the moment the
// preparation is done: the files are then moved into place from there, and a run killed
// while moving them is finished by the next one. A staging directory that was never
// renamed belongs to a run killed while making its files and is removed.
constexpr const char* kStagingPrefix = ".korvelin-prepare-";
constexpr const char* kPreparedName = ".korvelin-prepared";

// A staging directory made in `parent`, removed with everything in it unless release()
// hands it over.
class StagingDirectory {
public:
    explicit StagingDirectory(const fs::path& parent) {
        std::string name = (parent / (std::string(kStagingPrefix) + "XXXXXX")).string();
        if (::mkdtemp(name.data()) == nullptr) throw ioErrorFromErrno(errno, name, ioerr::kWriteError);
        path_ = name;
    }
    ~StagingDirectory() {
        if (path_.empty()) return;
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    StagingDirectory(const StagingDirectory&) = delete;
    StagingDirectory& operator=(const StagingDirectory&) = delete;

    const fs::path& path() const { return path_; }
    void release() { path_.clear(); }

private:
    fs::path path_;
};

// The directories made for a new data directory, its missing parents first; removed
// again (deepest first, each only when empty) unless keep() is called.
class MadeDirectories {
public:
    explicit MadeDirectories(const fs::path& dir) {
        std::error_code error;
        std::vector<fs::path> missing;
        for (fs::path at = dir; !at.empty() && !fs::exists(fs::symlink_status(at, error));
             at = at.parent_path()) {
            missing.push_back(at);
            if (at == at.parent_path()) break;
        }
        for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
            if (!fs::create_directory(*it, error) || error)
                throw PrepareError("cannot make the directory " + shortenedPath(it->string()) + ": " +
                                   (error ? error.message() : "it exists already"));
            made_.push_back(*it);
        }
    }
    ~MadeDirectories() {
        std::error_code ignored;
        for (auto it = made_.rbegin(); it != made_.rend(); ++it) fs::remove(*it, ignored);
    }
    MadeDirectories(const MadeDirectories&) = delete;
    MadeDirectories& operator=(const MadeDirectories&) = delete;

    void keep() { made_.clear(); }

private:
    std::vector<fs::path> made_;
};

// Moves every file of `prepared` into `data`, keeping a file `data` already holds under
// its name (any letter case), then removes `prepared`. Adds the names moved to `moved`
// and those kept to `kept`.
void moveIntoPlace(const fs::path& prepared, const fs::path& data, std::vector<std::string>& moved,
                   std::vector<std::string>& kept) {
    const std::string home = withTrailingSlash(data.string());
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(prepared)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const std::string name = file.filename().string();
        if (dataFileExists(home, name)) {
            kept.push_back(name);
            continue;
        }
        std::error_code error;
        fs::rename(file, data / name, error);
        if (error) throw ioErrorFromErrno(error.value(), (data / name).string(), ioerr::kWriteError);
        moved.push_back(name);
    }
    std::error_code error;
    fs::remove_all(prepared, error);
    if (error) throw ioErrorFromErrno(error.value(), prepared.string(), ioerr::kWriteError);
}

// What a preparation killed before its end left in `data` (which the caller holds the
// lock of): finished or removed, see above.
InterruptedPreparation finishInterrupted(const fs::path& data) {
    InterruptedPreparation found;
    std::vector<fs::path> staging;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(data, error))
        if (entry.path().filename().string().starts_with(kStagingPrefix)) staging.push_back(entry.path());
    for (const fs::path& dir : staging) {
        fs::remove_all(dir, error);
        if (error) throw ioErrorFromErrno(error.value(), dir.string(), ioerr::kWriteError);
        found.removedStaging = true;
    }
    if (fs::is_directory(fs::symlink_status(data / kPreparedName, error))) {
        found.finished = true;
        moveIntoPlace(data / kPreparedName, data, found.moved, found.kept);
    }
    return found;
}

bool hasInterruptedWork(const fs::path& data) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(data, error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(kStagingPrefix) || name == kPreparedName) return true;
    }
    return false;
}

// Every standard letter file is there (a killed run may have left only some).
bool wholeNavaidSet(const std::string& home) {
    for (char letter : standardNavaidLetters())
        if (!dataFileExists(home, navaidFileName(letter))) return false;
    return true;
}

fs::path normalDirectory(const std::string& dir) {
    fs::path data = fs::path(dir).lexically_normal();
    if (!data.has_filename() && data.has_parent_path() && data != data.root_path()) data = data.parent_path();
    return data;
}

}  // namespace

std::string sharedDataDirectoryOf(const fs::path& executable) {
    return (executable.parent_path() / KORVELIN_SHARE_FROM_BIN).lexically_normal().string();
}

std::string sharedDataDirectory() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return sharedDataDirectoryOf(self);
}

std::string userDataDirectory() {
    const std::string chosen = environment("KORVELIN_DATA_DIR");
    if (!chosen.empty()) return chosen;
    // XDG_DATA_HOME counts only as an absolute path; a relative one is to be ignored.
    const std::string xdg = environment("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.front() == '/') return (fs::path(xdg) / "korvelin").string();
    const std::string home = homeDirectory();
    if (home.empty()) return {};
    return (fs::path(home) / ".local" / "share" / "korvelin").string();
}

bool preparationInterrupted(const std::string& dataDirectory) {
    return hasInterruptedWork(normalDirectory(dataDirectory));
}

PrepareResult prepareDataDirectory(const PrepareOptions& options) {
    if (options.dataDirectory.empty()) throw PrepareError("no data directory was given");
    const fs::path data = normalDirectory(options.dataDirectory);
    // Its work directories would be made in the root of the file system.
    if (data == data.root_path()) throw PrepareError("the root directory / cannot be a data directory");
    const fs::path shared(options.sharedDirectory);
    auto report = [&](const std::string& stage, int percent) {
        if (options.progress) options.progress(stage, percent);
    };

    PrepareResult result;
    std::error_code error;
    const fs::file_status status = fs::status(data, error);
    result.created = !fs::exists(status);
    if (!result.created && !fs::is_directory(status))
        throw PrepareError(shortenedPath(data.string()) + " is not a directory");
    // A new data directory (with its missing parents) is made first and removed again
    // when the preparation fails; the files are made inside it, in a staging directory.
    MadeDirectories made(result.created ? data : fs::path());
    const std::string home = withTrailingSlash(data.string());
    const DirectoryLock lock(home);
    result.interrupted = finishInterrupted(data);
    StagingDirectory staging(data);

    // The letter files a killed run left without the rest are completed from a new import
    // (the files there are kept).
    const bool interrupted = result.interrupted.removedStaging || result.interrupted.finished;
    if (!navaidDatabaseExists(home) || (interrupted && !wholeNavaidSet(home))) {
        ImportOptions import;
        import.csvDirectory = (shared / "ourairports").string();
        import.outDirectory = staging.path().string();
        import.regions = options.regions;
        import.progress = [&](const std::string& stage, int percent) {
            report("importing the navaid database: " + stage, percent * 9 / 10);
        };
        result.imported = importOurAirports(import);
    }
    for (const char* name : kSampleFiles) {
        if (dataFileExists(home, name)) continue;
        report(std::string("copying ") + name, result.copied.empty() ? 92 : 96);
        const fs::path from = shared / name;
        if (!fs::is_regular_file(from, error))
            throw PrepareError("the shipped file " + shortenedPath(from.string()) + " is missing");
        fs::copy_file(from, staging.path() / name, error);
        if (error) throw ioErrorFromErrno(error.value(), (staging.path() / name).string(), ioerr::kWriteError);
        result.copied.push_back(name);
    }
    report("finishing", 100);

    // Every file is complete: from here on the preparation is done, whatever happens.
    fs::rename(staging.path(), data / kPreparedName, error);
    if (error) throw ioErrorFromErrno(error.value(), (data / kPreparedName).string(), ioerr::kWriteError);
    staging.release();
    made.keep();
    std::vector<std::string> moved;
    moveIntoPlace(data / kPreparedName, data, moved, result.kept);
    return result;
}

}  // namespace korvelin
