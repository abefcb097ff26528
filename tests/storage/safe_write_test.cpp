// Writing whole files through a temporary file and a rename, and the setup file that is
// written that way.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "storage/io_error.h"
#include "storage/safe_write.h"
#include "storage/setup_file.h"
#include "support/temp_dir.h"

namespace korvelin {
namespace {

using test::TempDir;

std::vector<unsigned char> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

void write(const std::string& path, const std::string& text) {
    writeFileSafely(path, text.data(), text.size());
}

// Runs `work` with a hook that throws at the first rename; returns the targets it met.
std::vector<std::string> interruptedAtRename(const std::function<void()>& work) {
    std::vector<std::string> targets;
    // setBeforeRenameHook returns the hook it replaces, and that hook is put back afterwards. The
    // throwing hook records the target before it throws.
    const BeforeRenameHook previous = setBeforeRenameHook([&](const std::string& target) {
        targets.push_back(target);
        throw std::runtime_error("interrupted");
    });
    EXPECT_THROW(work(), std::runtime_error);
    setBeforeRenameHook(previous);
    return targets;
}

unsigned modeOf(const std::string& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    // The mask keeps the permission, setuid, setgid and sticky bits and drops the file-type bits
    // of st_mode.
    return info.st_mode & 07777;
}

// A replacement takes over the old file's mode, 0600 here. An empty text gives an empty file, and
// only A.IDX remains, so no temporary is left.
TEST(SafeWrite, ReplacesTheWholeFileAndKeepsItsMode) {
    TempDir dir;
    write(dir.file("A.IDX"), "new file");
    EXPECT_EQ(dir.readText("A.IDX"), "new file");
    ::chmod(dir.file("A.IDX").c_str(), 0600);
    write(dir.file("A.IDX"), "short");
    EXPECT_EQ(dir.readText("A.IDX"), "short");
    EXPECT_EQ(modeOf(dir.file("A.IDX")), 0600u);
    write(dir.file("A.IDX"), "");
    EXPECT_TRUE(dir.readBytes("A.IDX").empty());
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"A.IDX"}));
}

// Writing through a symbolic link replaces the file it points to, and the link stays a link.
TEST(SafeWrite, ALinkKeepsPointingAtTheFileThatTakesTheContent) {
    TempDir dir;
    std::filesystem::create_directory(dir.file("data"));
    dir.writeBytes("data/B.IDX", bytesOf("old"));
    std::filesystem::create_symlink(dir.file("data/B.IDX"), dir.file("B.IDX"));
    write(dir.file("B.IDX"), "new");
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("B.IDX")));
    EXPECT_EQ(dir.readText("data/B.IDX"), "new");
}

TEST(SafeWrite, InterruptedBeforeTheRenameTheOldFileStaysWhole) {
    TempDir dir;
    dir.writeBytes("setup.dat", bytesOf("old content"));
    // The hook throws just before the rename, so the old bytes must survive and the temporary must
    // be removed.
    const auto targets = interruptedAtRename([&] { write(dir.file("setup.dat"), "new"); });
    EXPECT_EQ(targets, (std::vector<std::string>{dir.file("setup.dat")}));
    EXPECT_EQ(dir.readText("setup.dat"), "old content");
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"setup.dat"}));  // no temporary left
}

// A missing parent gives kPathNotFound. In both cases path() is the target rather than a temporary
// name, and the final entries show that nothing was left behind.
TEST(SafeWrite, FailuresNameTheFileBeingReplaced) {
    TempDir dir;
    try {
        write(dir.file("missing/C.IDX"), "x");
        ADD_FAILURE() << "no error";
    } catch (const IoError& e) {
        EXPECT_EQ(e.code(), ioerr::kPathNotFound);
        EXPECT_EQ(e.path(), dir.file("missing/C.IDX"));
    }
    std::filesystem::create_directory(dir.file("D.IDX"));  // a directory cannot be replaced by a file
    try {
        write(dir.file("D.IDX"), "x");
        ADD_FAILURE() << "no error";
    } catch (const IoError& e) {
        EXPECT_EQ(e.path(), dir.file("D.IDX"));
    }
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"D.IDX"}));
}

// stage writes content aside without touching the target. A writer destroyed without commit leaves
// every target as it was and removes its staged files, and commit then replaces all staged targets
// together.
TEST(SafeFileWriter, ReplacesNothingUntilEveryFileIsWritten) {
    TempDir dir;
    dir.writeBytes("A.IDX", bytesOf("old A"));
    {
        SafeFileWriter writer;
        writer.stage(dir.file("A.IDX"), "new A", 5);
        EXPECT_THROW(writer.stage(dir.file("missing/B.IDX"), "new B", 5), IoError);
    }
    EXPECT_EQ(dir.readText("A.IDX"), "old A");
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"A.IDX"}));

    SafeFileWriter writer;
    writer.stage(dir.file("A.IDX"), "new A", 5);
    writer.stage(dir.file("B.IDX"), "new B", 5);
    EXPECT_EQ(dir.readText("A.IDX"), "old A");
    writer.commit();
    EXPECT_EQ(dir.readText("A.IDX"), "new A");
    EXPECT_EQ(dir.readText("B.IDX"), "new B");
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"A.IDX", "B.IDX"}));
}

TEST(SetupFile, IsWrittenToATemporaryFileAndRenamedOverTheOldOne) {
    TempDir dir;
    SetupRecord first{};
    first.pilotName = "AMELIA";
    dir.writeBytes("setup.dat", std::vector<unsigned char>(sizeof(SetupRecord), 0));
    SetupRecord second = first;
    second.pilotName = "BESSIE";
    std::vector<std::string> seen;
    // The hook runs once, at the rename. By then setup.dat still holds the zero record, and the
    // only other entry is the temporary.
    const BeforeRenameHook previous = setBeforeRenameHook([&](const std::string& target) {
        // The new record is complete in a temporary beside the old file, which is untouched.
        EXPECT_EQ(dir.readBytes("setup.dat"), std::vector<unsigned char>(sizeof(SetupRecord), 0));
        for (const std::string& name : dir.entries())
            if (name != "setup.dat") seen.push_back(name + " " + std::to_string(dir.readBytes(name).size()));
        seen.push_back(target);
    });
    writeSetup(dir.path(), second);
    setBeforeRenameHook(previous);
    ASSERT_EQ(seen.size(), 2u);
    // The temporary has a hidden name made from the target plus .tmp-, and it holds a full 77-byte
    // SetupRecord.
    EXPECT_EQ(seen[0].rfind(".setup.dat.tmp-", 0), 0u) << seen[0];
    EXPECT_EQ(seen[0].substr(seen[0].size() - 3), " 77");
    EXPECT_EQ(seen[1], dir.file("setup.dat"));
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"setup.dat"}));  // the existing spelling is kept
    EXPECT_EQ(readSetup(dir.path()).pilotName.text(), "BESSIE");

    // An interrupted write of the first record leaves BESSIE readable and no temporary behind.
    interruptedAtRename([&] { writeSetup(dir.path(), first); });
    EXPECT_EQ(readSetup(dir.path()).pilotName.text(), "BESSIE");
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"setup.dat"}));
}

}  // namespace
}  // namespace korvelin
