#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

#include "storage/data_paths.h"
#include "storage/io_error.h"
#include "storage/record_file.h"
#include "support/temp_dir.h"

namespace korvelin {
namespace {

using test::TempDir;

struct Rec4 {
    unsigned char bytes[4];
};

TEST(RecordFile, CountSeekReadWriteTruncate) {
    TempDir dir;
    auto file = RecordFile::create(dir.file("r.dat"), 4);
    const Rec4 a{{1, 2, 3, 4}}, b{{5, 6, 7, 8}}, c{{9, 9, 9, 9}};
    file.write(&a);
    file.write(&b);
    EXPECT_EQ(file.count(), 2u);
    file.seek(0);
    file.write(&c);  // replace record 0
    Rec4 got{};
    file.read(&got);  // position moved on to record 1
    EXPECT_EQ(got.bytes[0], 5);
    file.seek(1);
    file.truncate();
    EXPECT_EQ(file.count(), 1u);
    file.close();
    EXPECT_EQ(dir.readBytes("r.dat"), (std::vector<unsigned char>{9, 9, 9, 9}));
}

TEST(RecordFile, PartialTrailingRecordIsNotCountedAndAppendGoesAfterWholeRecords) {
    TempDir dir;
    dir.writeBytes("n.idx", std::vector<unsigned char>(1034, 7));  // two records of 517
    EXPECT_EQ(recordCount(dir.file("n.idx"), 517), 2u);
    dir.writeBytes("odd", std::vector<unsigned char>(1100, 7));
    EXPECT_EQ(recordCount(dir.file("odd"), 517), 2u);
    std::vector<unsigned char> rec(517, 1);
    auto file = RecordFile::open(dir.file("n.idx"), 517);
    file.seek(file.count());
    file.write(rec.data());
    file.close();
    const auto bytes = dir.readBytes("n.idx");
    ASSERT_EQ(bytes.size(), 1551u);
    EXPECT_EQ(bytes[1034], 1);
}

TEST(RecordFile, FailuresThrowIoErrorNamingFileAndNumber) {
    TempDir dir;
    const struct {
        const char* name;
        std::function<void()> action;
        int code;
    } cases[] = {
        {"missing file", [&] { RecordFile::open(dir.file("none.dat"), 4); }, 2},
        {"missing directory", [&] { RecordFile::open(dir.file("no/where.dat"), 4); }, 3},
        {"short record",
         [&] {
             dir.writeBytes("short.dat", {1, 2});
             Rec4 r;
             readRecord(dir.file("short.dat"), 0, r);
         },
         100},
        {"seek past the end",
         [&] {
             dir.writeBytes("one.dat", {1, 2, 3, 4});
             RecordFile::open(dir.file("one.dat"), 4).seek(2);
         },
         100},
        {"closed",
         [&] {
             auto f = RecordFile::create(dir.file("c.dat"), 4);
             f.close();
             f.count();
         },
         103},
    };
    for (const auto& c : cases) {
        try {
            c.action();
            ADD_FAILURE() << c.name << ": no error";
        } catch (const IoError& e) {
            EXPECT_EQ(e.code(), c.code) << c.name;
            EXPECT_NE(std::string(e.what()).find(dir.path()), std::string::npos) << c.name;
        }
    }
}

// A device is no data file: /dev/full is refused when it is opened, before any write.
TEST(RecordFile, ADeviceIsRefusedAsNotARegularFile) {
    struct stat info {};
    if (::stat("/dev/full", &info) != 0) GTEST_SKIP() << "no /dev/full";
    try {
        RecordFile::open("/dev/full", 4);
        FAIL();
    } catch (const IoError& e) {
        EXPECT_EQ(e.code(), 5);
        EXPECT_STREQ(e.what(), "Run-time error 5: file access denied (not a regular file) in /dev/full");
    }
}

TEST(DataPaths, NamesIgnoreLetterCase) {
    TempDir dir;
    dir.writeBytes("a.IDX", {});
    for (const char* name : {"a.IDX", "A.IDX", "A.idx"}) {
        EXPECT_TRUE(dataFileExists(dir.path(), name)) << name;
        EXPECT_EQ(resolveDataPath(dir.path(), name), dir.file("a.IDX")) << name;
    }
    dir.writeBytes("setup.dat", {});
    for (const char* name : {"setup.dat", "Setup.Dat", "SETUP.DAT"})
        EXPECT_EQ(resolveDataPath(dir.path(), name), dir.file("setup.dat")) << name;
    EXPECT_EQ(resolveDataPath(dir.path(), "New.Rte"), dir.file("New.Rte"));
    EXPECT_FALSE(dataFileExists(dir.path(), "B.IDX"));
}

TEST(DataPaths, ExistsFindsDirectoriesToo) {
    TempDir dir;
    ASSERT_EQ(::mkdir(dir.file("SETUP.DAT").c_str(), 0755), 0);
    EXPECT_TRUE(dataFileExists(dir.path(), "setup.dat"));
}

TEST(DataPaths, SafeFileNames) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"ABC2XYZ", "ABC2XYZ"}, {"../2ABC", ".._2ABC"}, {"A/B", "A_B"}, {".", "_"}, {"..", "__"}, {"A", "A"}};
    for (const auto& c : cases) EXPECT_EQ(safeFileName(c.in), c.out) << c.in;
    EXPECT_EQ(withTrailingSlash("/"), "/");
    EXPECT_EQ(withTrailingSlash("/home/pilot"), "/home/pilot/");
}

}  // namespace
}  // namespace korvelin
