/*
 * Tests the record files of the storage layer. A RecordFile moves its position one fixed-size
 * record for each read or write, while free functions count or read records straight from a path.
 * Every failure must come back as an IoError whose code and message name the file. Long paths are
 * shortened in the message but kept whole in path(), and files over kLargestDataFile are refused
 * by their size alone. The DataPaths tests fix how names are looked up without regard to letter
 * case and how unsafe names are rewritten.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "storage/data_paths.h"
#include "storage/io_error.h"
#include "storage/navaid_database.h"
#include "storage/navaid_snapshot.h"
#include "storage/record_file.h"
#include "storage/safe_write.h"
#include "support/temp_dir.h"

namespace korvelin {
namespace {

using test::TempDir;

struct Rec4 {
    unsigned char bytes[4];
};

TEST(RecordFile, CountSeekReadWriteTruncate) {
    TempDir dir;
    // create starts an empty file with 4-byte records, so the two writes append a and b as records
    // 0 and 1.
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
    // truncate drops everything from the current position, here record 1 onward, leaving one
    // record.
    file.truncate();
    EXPECT_EQ(file.count(), 1u);
    file.close();
    EXPECT_EQ(dir.readBytes("r.dat"), (std::vector<unsigned char>{9, 9, 9, 9}));
}

// 1100 bytes hold two whole 517-byte records plus 66 bytes, which are not counted. On n.idx,
// seek(count()) sets the position to byte 1034, so the write appends a third record: 1551 = 3 ×
// 517, with its first byte at index 1034.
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

// Each action must throw an IoError with the listed code and a message containing the directory
// path. Code 2 comes from a missing file and 3 from a missing directory. Code 100 comes from a
// short read or a seek beyond the last record, and 103 from a call after close.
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
             // The file holds 2 bytes, so record 0 of 4 bytes cannot be read whole.
             readRecord(dir.file("short.dat"), 0, r);
         },
         100},
        {"seek past the end",
         [&] {
             dir.writeBytes("one.dat", {1, 2, 3, 4});
             // seek(count()) is accepted, as the append test shows, so with one record seek(1) is
             // the end and seek(2) lies past it.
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
    // ADD_FAILURE, unlike FAIL, does not return, so one case that fails to throw does not hide the
    // rest.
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

// A path the system cannot take says so, with the path cut short around "...".
TEST(RecordFile, APathTooLongSaysSoWithThePathCutShort) {
    TempDir dir;
    // dir.file adds one 304-byte name, over the 255-byte limit for a single name.
    const std::string longName = dir.file(std::string(300, 'n') + ".dat");  // one name over 255 bytes
    std::string deep = dir.path();
    while (deep.size() < 5000) deep += std::string(200, 'd') + "/";  // over 4095 bytes in all
    const struct {
        const char* name;
        std::function<void()> action;
    } cases[] = {
        {"open a long name", [&] { RecordFile::open(longName, 4); }},
        {"create a long name", [&] { RecordFile::create(longName, 4); }},
        {"open a long path", [&] { RecordFile::open(deep + "A.IDX", 4); }},
        {"write a long path safely", [&] { writeFileSafely(deep + "A.IDX", "x", 1); }},
    };
    for (const auto& c : cases) {
        try {
            c.action();
            ADD_FAILURE() << c.name << ": no error";
        } catch (const IoError& e) {
            const std::string what = e.what();
            EXPECT_EQ(e.code(), ioerr::kPathNotFound) << c.name;
            EXPECT_NE(what.find("Run-time error 3: path not found (path too long) in " + dir.path()),
                      std::string::npos)
                << c.name << ": " << what;
            EXPECT_NE(what.find("..."), std::string::npos) << c.name;
            EXPECT_LT(what.size(), 220u) << c.name;
            EXPECT_GT(e.path().size(), 300u) << c.name;  // the whole path stays with the error
        }
    }
    EXPECT_EQ(shortenedPath("/short/path"), "/short/path");
    // Cut between characters: a two-byte character across the cut is kept whole or left out.
    const std::string accented = std::string(99, 'a') + "\xc3\xa9" + std::string(100, 'b');
    // accented is 201 bytes long: 99 'a', the two bytes of é, then 100 'b'. The é straddles the
    // cut, so it is left out, and the tail keeps the last 50 bytes.
    EXPECT_EQ(shortenedPath(accented), std::string(99, 'a') + "..." + std::string(50, 'b'));
}

// A data file read whole may hold at most 256 MB; a larger one (here sparse, so nothing
// is written) is refused by its size before any memory is taken for it.
TEST(RecordFile, AFileOver256MBIsRefusedBeforeItIsRead) {
    TempDir dir;
    dir.writeBytes("K.IDX", {});
    // The empty file grows to one NavaidRecord past kLargestDataFile without data being written.
    // Each of the three readers below must then fail and name K.IDX.
    std::filesystem::resize_file(dir.file("K.IDX"), kLargestDataFile + sizeof(NavaidRecord));
    const struct {
        const char* name;
        std::function<void()> action;
    } cases[] = {
        {"snapshot", [&] { NavaidSnapshot::load(dir.path()); }},
        {"scan", [&] { NavaidDatabase(dir.path()).scan('K'); }},
        {"all records", [&] { readAllRecords<NavaidRecord>(dir.file("K.IDX")); }},
    };
    for (const auto& c : cases) {
        try {
            c.action();
            ADD_FAILURE() << c.name << ": no error";
        } catch (const IoError& e) {
            EXPECT_STREQ(e.what(), ("Run-time error 100: disk read error (larger than 256 MB, too large for a "
                                    "data file) in " + dir.file("K.IDX")).c_str())
                << c.name;
        }
    }
    // Exactly 256 MB is not refused by its size (counted without reading it).
    std::filesystem::resize_file(dir.file("K.IDX"), kLargestDataFile);
    // At exactly the limit, countToReadWhole returns kLargestDataFile / 4 for 4-byte records.
    EXPECT_EQ(RecordFile::open(dir.file("K.IDX"), 4).countToReadWhole(), kLargestDataFile / 4);
}

// Any letter case finds the spelling on disk. A name with no match, such as New.Rte, is joined to
// the directory as given.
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

// safeFileName turns each '/' into '_' and turns the names . and .. into underscores. Dots inside
// a longer name stay, so ../2ABC becomes .._2ABC.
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
