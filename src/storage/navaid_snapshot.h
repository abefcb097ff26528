#pragma once
// The navaid database held in memory. Each letter file is read once, with one read
// straight into its records; positions are decoded once; indexes answer the lookups by
// identifier, NavaidKey, UpdateKey, state and position (each index of a letter file is
// built when a lookup first needs it, and again after the file changes; the snapshot is
// for one thread). Every answer lists the same
// records in the same order as a scan of the files would: letter files in database order
// ('0'..'9', then 'A'..'Z'), records in file order.
//
// Every read of a letter file goes through one reader: load, refresh, and a write that
// finds the file changed. It reads the whole records straight into memory and keeps the
// bytes of a partial record after them (a damaged file's end), which a write keeps as
// long as the file keeps its number of records, as writing records in place would.
//
// Writes go through the snapshot: the letter file is written whole to a temporary file
// and renamed over the old one (storage/safe_write.h), then the snapshot takes the
// change. A failing write leaves both the file and the snapshot as they were. Each write
// holds the lock of the data directory (storage/directory_lock.h) and writes a letter
// file only while it is the file the snapshot read (size, modification time, identity);
// when another program wrote it meanwhile, the write reads it again and applies its one
// change to the fresh records (lastWrite() tells).

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "storage/file_stamp.h"
#include "storage/navaid.h"
#include "storage/navaid_position.h"
#include "storage/navaid_record.h"

namespace korvelin {

// One record of the database: its letter file and its number in that file (from 0).
struct NavaidRef {
    char letter = '0';  // the file's character: '0'..'9', 'A'..'Z', or another one
    std::size_t index = 0;
    bool operator==(const NavaidRef&) const = default;
};

// A navaid found: where it is, its position, type and names (views into the snapshot,
// valid until the next write through it, as the entry is), and the whole navaid on demand.
// Lookups that return many navaids (a state, the whole database, a search box) stay
// cheap: nothing is copied until navaid() is asked.
class NavaidEntry {
public:
    NavaidRef ref;
    Position position;
    NavaidType type = NavaidType::Unknown;
    std::string_view ident, name, state;
    // The type letter exactly as stored: a type typed by hand in another letter case
    // ("v") is NavaidType::Unknown but still counts where its capital is compared.
    std::string_view typeCode;

    // The whole navaid, converted from its record now.
    Navaid navaid() const;
    // Ident + Name + State with every blank removed.
    std::string key() const;

private:
    friend class NavaidSnapshot;
    friend std::string navaidLine(const NavaidEntry& entry);
    const NavaidRecord* record_ = nullptr;
};

// The one-line list text of a navaid found (as navaidLine of its navaid).
std::string navaidLine(const NavaidEntry& entry);

// A latitude/longitude box in degrees (longitude positive west); the bounds themselves
// lie outside it.
struct NavaidBox {
    double minLatDeg = 0.0, maxLatDeg = 0.0;
    double minLonDeg = 0.0, maxLonDeg = 0.0;
};

class NavaidSnapshot {
public:
    // Reads the navaid files of `home` (ending in '/'): the 36 standard files, where a
    // missing one holds no record, and the letter file of any other character found there.
    static NavaidSnapshot load(const std::string& home);
    // Reads only the letter files of the characters in `letters` (the database update
    // reads the one it merges): the snapshot holds no other file, and refresh() looks at
    // these alone. No letters read the whole database, as load() does.
    static NavaidSnapshot loadLetters(const std::string& home, std::string_view letters);

    // Brings the snapshot up to date with the files as they are now: a letter file whose
    // stamp (size, modification time to the nanosecond, identity) differs from the one it
    // had when it was read or written through this snapshot is read again, one that
    // appeared is read, one that went holds no record. Returns how many were read again;
    // entries taken before stay valid only when it returns 0. Far cheaper than a load when
    // nothing changed: one listing of the directory and a stamp per file.
    std::size_t refresh();

    NavaidSnapshot(NavaidSnapshot&&) noexcept;
    NavaidSnapshot& operator=(NavaidSnapshot&&) noexcept;
    NavaidSnapshot(const NavaidSnapshot&) = delete;
    NavaidSnapshot& operator=(const NavaidSnapshot&) = delete;
    ~NavaidSnapshot();

    const std::string& home() const { return home_; }

    // The letter file that holds identifiers (and keys) starting with `c`: 'a' and 'A'
    // give 'A'; a character that cannot name a file is made safe ('/' gives '_').
    static char letterOf(char c);

    bool fileExists(char letter) const;
    // The IoError that reading a standard letter file the snapshot holds none of gives
    // (file not found, naming it; path not found when the home itself is gone). A file
    // of another character that is not there holds no record and is no error.
    void requireFile(char letter) const;
    std::size_t count(char letter) const;
    // The records of one letter file, in file order.
    std::span<const NavaidRecord> records(char letter) const;
    const NavaidRecord& record(NavaidRef ref) const;
    Position position(NavaidRef ref) const;
    NavaidEntry entry(NavaidRef ref) const;

    // --- Lookups.

    // The records of the identifier's letter file whose Ident, upper-cased (a-z only),
    // equals the upper-cased identifier. With `airportsOnly`, records whose TypeCode is
    // "V" or "N" are passed over. Empty for an empty identifier.
    std::vector<NavaidEntry> findByIdent(std::string_view ident, bool airportsOnly = false) const;
    // The first record of the identifier's letter file whose Ident is exactly `ident`
    // (same letter case).
    std::optional<NavaidEntry> findFirstWithIdent(std::string_view ident) const;
    // The first record of the key's letter file whose NavaidKey equals `key`.
    std::optional<NavaidEntry> findByKey(std::string_view key) const;
    // The records of one letter file whose UpdateKey equals `updateKey`.
    std::vector<NavaidEntry> findByUpdateKey(char letter, std::string_view updateKey) const;
    // The records of the 36 standard files whose State, upper-cased, equals the
    // upper-cased `state` (an empty state finds the records without one).
    std::vector<NavaidEntry> findByState(std::string_view state) const;
    // Every record of the 36 standard files.
    std::vector<NavaidEntry> all() const;
    // The records of the 36 standard files whose position lies strictly inside `box`.
    std::vector<NavaidEntry> insideBox(const NavaidBox& box) const;

    // --- Writes. Each writes the whole letter file safely; an IoError leaves the file
    // and the snapshot unchanged.

    // Appends to the letter file of the record's first identifier character (a record
    // without identifier goes to the file of a blank); the file is made when missing.
    NavaidRef append(const NavaidRecord& record);
    // Rewrites the record in place (it stays in its file even when its identifier now
    // starts with another character). Returns where it is now: after a fresh read, the
    // record of the same bytes as the one replaced, else the first of its NavaidKey,
    // else a new record at the end.
    NavaidRef replace(NavaidRef ref, const NavaidRecord& record);
    // Removes the record; its followers move up one place. After a fresh read, the
    // record is found again as replace() finds it (nothing is removed when it is gone).
    void remove(NavaidRef ref);
    // Removes every record of one letter file whose NavaidKey is `key`; returns how many.
    // Nothing is written when the snapshot holds none.
    std::size_t removeByKey(char letter, std::string_view key);
    // Makes `records` the whole content of one letter file, written only while the file is
    // the one this snapshot read: when another program wrote it meanwhile, nothing is
    // written, the snapshot takes the file as it is now and rewrite returns false (the
    // caller builds the content again from it). `stamp`, when given, becomes the written
    // file's modification stamp.
    bool rewrite(char letter, std::span<const NavaidRecord> records,
                 const std::optional<FileStamp>& stamp = std::nullopt);

    struct WriteReport {
        bool reread = false;          // another program had written the file meanwhile
        bool changedMeanwhile = false;  // ... and changed (or removed) the navaid written
    };
    // What the last write met.
    const WriteReport& lastWrite() const { return lastWrite_; }

private:
    struct LetterFile;
    explicit NavaidSnapshot(std::string home, std::string only = {});
    // Reads the letter files of `letters` into a new snapshot.
    static NavaidSnapshot read(const std::string& home, std::string only);
    LetterFile& file(char letter);
    const LetterFile* findFile(char letter) const;
    const LetterFile& existingRecordFile(NavaidRef ref) const;
    std::string filePath(char letter) const;
    // The 36 standard letters and the letter of any other navaid file in the home (or the
    // letters a snapshot of some files was made of).
    std::string letters() const;
    // Takes the letter file as it is now, read whole; an absent one holds no record.
    void readAgain(char letter);
    // Writes the records (and the partial record after them) as the whole letter file,
    // gives it `stamp` when one is given, and takes them as the file's content.
    void store(char letter, std::span<const NavaidRecord> records, std::span<const unsigned char> tail,
               const std::optional<FileStamp>& stamp);
    // Applies `change` to the records of one letter file (read again when another program
    // wrote the file; the second argument says so) and writes them. The change returns
    // true when the navaid it changes was changed meanwhile.
    using Change = std::function<bool(std::vector<NavaidRecord>& records, bool reread)>;
    void modify(char letter, const Change& change);
    NavaidEntry makeEntry(char letter, const LetterFile& file, std::size_t index) const;

    std::string home_;
    std::string only_;  // the letters of a snapshot of some files; empty for the whole database
    std::vector<LetterFile> files_;  // by the letter's byte value
    WriteReport lastWrite_;
};

// The navaid database of the running program: read whole at its first use, then at each
// use brought up to date with refresh(), so that a lookup or a search after the first
// reads only the letter files another program changed meanwhile. A use with another
// home directory reads that one whole.
class LoadedNavaids {
public:
    NavaidSnapshot& at(const std::string& home);

private:
    std::optional<NavaidSnapshot> snapshot_;
};

}  // namespace korvelin
