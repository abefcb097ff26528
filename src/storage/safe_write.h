#pragma once
// Writing a whole file safely: the new content goes to a temporary file in the same
// directory, which is then renamed over the old file. A full disk, a failing write or a
// crash leaves the old file whole; the temporary of a failed write is removed.
// A write also removes the temporaries that writers killed meanwhile left in the
// directory (".NAME.tmp-PID-N" of a process that is gone).
// A symbolic link is followed (the file it names is replaced and the link stays), a
// hard link is broken (the name gets a new file), and a dangling link is written
// through (the file it names is made).
// Failures are IoError naming the file being replaced (not the temporary): 101 when
// writing or renaming fails, the open codes (3 path not found, 5 access denied) when the
// temporary cannot be made.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace korvelin {

// Several files written together: each stage() writes one temporary, commit() renames
// them all over their targets in the order staged. A target is replaced only after every
// temporary was written, so a failing write changes none of them (a rename that fails
// leaves the targets before it replaced). Temporaries that were not renamed are removed
// when the writer goes away.
class SafeFileWriter {
public:
    SafeFileWriter() = default;
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;
    ~SafeFileWriter();

    // Writes `size` bytes to a new temporary file beside `path`.
    void stage(const std::string& path, const void* data, std::size_t size);
    // Renames every staged temporary over its target.
    void commit();

private:
    struct Staged {
        std::string target;
        std::string temporary;
    };
    std::vector<Staged> staged_;
};

// `path` afterwards holds exactly these bytes (created when missing, its mode kept when
// it exists).
void writeFileSafely(const std::string& path, const void* data, std::size_t size);

template <typename R>
void writeRecordsSafely(const std::string& path, const std::vector<R>& records) {
    writeFileSafely(path, records.data(), records.size() * sizeof(R));
}

// Removes the temporaries (".NAME.tmp-PID-N") of `dir` (ending in '/', or "" for the
// current directory) left by processes that are gone, killed while they wrote; those of
// a running process are its own business. Every write calls it.
void removeLeftTemporaries(const std::string& dir);

// For tests: called with the target path after its temporary is written and before the
// rename. A hook that throws stands for a crash or a failure at that moment. Returns the
// hook it replaces; an empty function removes it.
using BeforeRenameHook = std::function<void(const std::string& target)>;
BeforeRenameHook setBeforeRenameHook(BeforeRenameHook hook);

}  // namespace korvelin
