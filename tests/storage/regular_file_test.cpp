// Opening a data file as a regular file without waiting, and reading it whole.
#include "storage/regular_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "storage/io_error.h"
#include "support/temp_dir.h"

namespace korvelin {
namespace {

using test::TempDir;

// Every kind of entry a user can put where a data file belongs; a FIFO must not block.
TEST(RegularFile, OnlyARegularFileOpensAndNothingWaits) {
    TempDir dir;
    dir.writeBytes("plain", {'a', 'b', 'c'});
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0644), 0);
    ASSERT_EQ(::mkdir(dir.file("folder").c_str(), 0755), 0);
    using Outcome = OpenedFile::Outcome;
    const struct {
        std::string path;
        Outcome outcome;
        std::uint64_t size;
    } cases[] = {
        {dir.file("plain"), Outcome::Regular, 3},
        {dir.file("fifo"), Outcome::NotRegular, 0},
        {dir.file("folder"), Outcome::Directory, 0},
        {"/dev/null", Outcome::NotRegular, 0},
        {dir.file("missing"), Outcome::OpenFailed, 0},
    };
    for (const auto& c : cases) {
        // Only a regular file stays open and reports its size. A FIFO and /dev/null come back as
        // NotRegular, a directory has its own outcome, and a missing path gives OpenFailed.
        const OpenedFile opened = openWithoutWaiting(c.path, O_RDONLY);
        EXPECT_EQ(opened.outcome, c.outcome) << c.path;
        EXPECT_EQ(opened.file.isOpen(), c.outcome == Outcome::Regular) << c.path;
        EXPECT_EQ(opened.sizeBytes, c.size) << c.path;
        if (c.outcome == Outcome::Regular) {  // blocking again, for the readers
            // The descriptor handed back must have O_NONBLOCK cleared, so later reads wait for
            // data as usual.
            EXPECT_EQ(::fcntl(opened.file.get(), F_GETFL) & O_NONBLOCK, 0);
        }
    }
    EXPECT_EQ(openWithoutWaiting(dir.file("missing"), O_RDONLY).openErrno, ENOENT);
}

TEST(RegularFile, ReadWholeFileNamesWhatItCannotRead) {
    TempDir dir;
    std::vector<unsigned char> bytes(200000);
    // Multiplying by 7 and truncating to a byte makes a pattern that any lost, repeated or
    // misplaced chunk would break.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i * 7);
    dir.writeBytes("big", bytes);
    const std::string whole = readWholeFile(dir.file("big"));
    EXPECT_EQ(std::vector<unsigned char>(whole.begin(), whole.end()), bytes);

    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0644), 0);
    ASSERT_EQ(::mkdir(dir.file("folder").c_str(), 0755), 0);
    const struct {
        std::string path;
        const char* message;
    } cases[] = {
        {dir.file("missing"), "Run-time error 2: file not found in "},
        {dir.file("fifo"), "Run-time error 5: file access denied (not a regular file) in "},
        {dir.file("folder"), "Run-time error 5: file access denied (a directory, not a file) in "},
    };
    for (const auto& c : cases) {
        try {
            readWholeFile(c.path);
            ADD_FAILURE() << c.path << ": no error";
        } catch (const IoError& e) {
            // Each refusal message is the code text followed by the full path, and the two are
            // compared whole.
            EXPECT_EQ(std::string(e.what()), c.message + c.path);
        }
    }
}

}  // namespace
}  // namespace korvelin
