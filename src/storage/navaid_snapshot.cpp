/*
 * Holds the navaid letter files of one home directory in memory, read into a single arena sized
 * for all of them, and answers lookups from it. letterOf maps each first character to one of 256
 * LetterFile slots. Each slot holds records, decoded positions and lazily sorted indexes. Lookups
 * return NavaidEntry values pointing into those records. Every write takes the directory lock and
 * compares the file's version with the one read. It rereads the file if another writer changed it,
 * applies the change, writes the file and replaces the slot's records. refresh rereads only files
 * whose version moved.
 */
#include "storage/navaid_snapshot.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "storage/conversions.h"
#include "storage/data_paths.h"
#include "storage/directory_lock.h"
#include "storage/file_stamp.h"
#include "storage/io_error.h"
#include "storage/navaid_conversion.h"
#include "storage/navaid_database.h"
#include "storage/record_file.h"
#include "storage/safe_write.h"
#include "storage/snapshot_memory.h"

namespace korvelin {

namespace {

using RecordNumber = std::uint32_t;

// (key, record number) pairs sorted by key, then by record number: the records of one key
// lie together and in file order.
class SortedIndex {
public:
    struct Item {
        std::uint64_t key;
        RecordNumber index;
        auto operator<=>(const Item&) const = default;
    };

    void build(std::vector<Item> items) {
        std::sort(items.begin(), items.end());
        items_ = std::move(items);
    }
    // The items whose key lies in [from, to].
    std::span<const Item> range(std::uint64_t from, std::uint64_t to) const {
        // The bounds {from, 0} and {to, all ones} take in every record number of the end keys, so
        // equal(k) returns every record of key k.
        const auto first = std::lower_bound(items_.begin(), items_.end(), Item{from, 0});
        const auto last = std::upper_bound(first, items_.end(), Item{to, ~RecordNumber{0}});
        return {first, last};
    }
    std::span<const Item> equal(std::uint64_t key) const { return range(key, key); }
    const std::vector<Item>& items() const { return items_; }

private:
    std::vector<Item> items_;
};

char upperByte(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Up to seven bytes of text, letters a-z as capitals, with their count: two texts give
// the same value exactly when their upper-cased texts are equal. Longer texts give none.
constexpr std::uint64_t kNoPackedText = ~std::uint64_t{0};
// Each byte is shifted in from the right and the count goes into the top byte, so "ab" packs to
// 0x4142 with 2 on top. The count keeps a text from matching one with leading zero bytes. Because
// the count is at most 7, no packed value can equal kNoPackedText. An empty text packs to 0.
std::uint64_t packUpper(std::initializer_list<std::string_view> parts) {
    std::uint64_t value = 0;
    std::uint64_t length = 0;
    for (std::string_view part : parts)
        for (char c : part) {
            if (++length > 7) return kNoPackedText;
            value = (value << 8) | static_cast<unsigned char>(upperByte(c));
        }
    return value | (length << 56);
}

// FNV-1a over the characters of a text, blanks left out: the NavaidKey's hash.
struct KeyHash {
    std::uint64_t value = 14695981039346656037ull;
    // Blanks are skipped just as navaidKey removes them, so a record's hash equals the hash of its
    // NavaidKey text.
    void add(std::string_view text) {
        for (char c : text)
            if (c != ' ') value = (value ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
};

std::uint64_t keyHash(const NavaidRecord& r) {
    KeyHash h;
    h.add(r.Ident.view());
    h.add(r.Name.view());
    h.add(r.State.view());
    return h.value;
}

// findByIdent leaves out such a record when airportsOnly is set, whenever isRadioOnly accepts its
// type.
bool passedOverByAirportsOnly(const NavaidRecord& r) {
    return isRadioOnly(navaidTypeOf(r.TypeCode.view()));
}

// kIndexKinds counts the kinds and sizes each LetterFile's index arrays. The state index is the
// default case of keyOf.
enum IndexKind : std::size_t { kByIdent, kByKey, kByUpdateKey, kByState, kIndexKinds };

using Records = std::vector<NavaidRecord, SnapshotAllocator<NavaidRecord>>;

// A letter file opened for reading: the version of the file opened and its number of
// whole records.
struct OpenLetter {
    RecordFile file;
    FileVersion version;
    std::size_t records = 0;
};

// The reader of every letter file, in two steps so that a load can size its memory for
// all files first. Opening gives nothing when the file is not there.
std::optional<OpenLetter> openLetter(const std::string& home, char letter, const std::string& path) {
    // Existence is checked by name first, so a missing file gives nothing rather than a failed
    // open. The count covers whole records only, and a partial trailing record is left for
    // readTail.
    if (!dataFileExists(home, navaidFileName(letter))) return std::nullopt;
    RecordFile file = RecordFile::open(path, sizeof(NavaidRecord), RecordFile::Access::ReadOnly);
    const FileVersion version = file.version();
    const std::size_t records = file.countToReadWhole();
    return OpenLetter{std::move(file), version, records};
}

// Reads the whole records with one read straight into `records`, and the bytes of a
// partial record after them into `tail`.
template <typename Container>
void readLetter(OpenLetter& open, Container& records, std::vector<unsigned char>& tail) {
    // The resize must come first, because records.data() has to hold open.records records. For
    // Records, that memory is drawn from the snapshot arena.
    records.resize(open.records);
    open.file.readFromStart(records.data(), records.size());
    tail = open.file.readTail();
    open.file.close();
}

}  // namespace

// positions parallels records index for index. changed() must run after every change to records,
// or the positions and indexes go stale.
struct NavaidSnapshot::LetterFile {
    bool exists = false;
    std::optional<FileVersion> version;  // of the file the records were read from
    Records records;
    std::vector<unsigned char> tail;  // a partial record after the whole ones
    std::vector<Position, SnapshotAllocator<Position>> positions;
    // Decodes the positions of the records; the indexes are built again when next asked for.
    void changed() {
        positions.resize(records.size());
        for (std::size_t i = 0; i < records.size(); ++i) positions[i] = readNavaidPosition(records[i]);
        // Clearing the flags only marks the indexes stale. Each one is rebuilt from the new
        // records at its next lookup.
        built.fill(false);
    }

    // An index is built the first time a lookup needs it, and kept until the file changes.
    const SortedIndex& index(IndexKind kind) const {
        // The build happens inside a const method through the mutable members, so the first lookup
        // of a kind sorts every record of the file once.
        if (!built[kind]) {
            std::vector<SortedIndex::Item> items(records.size());
            for (std::size_t i = 0; i < records.size(); ++i)
                items[i] = {keyOf(kind, i), static_cast<RecordNumber>(i)};
            indexes[kind].build(std::move(items));
            built[kind] = true;
        }
        return indexes[kind];
    }

private:
    std::uint64_t keyOf(IndexKind kind, std::size_t i) const {
        const NavaidRecord& r = records[i];
        switch (kind) {
            case kByIdent:
                return packUpper({r.Ident.view()});
            case kByKey:
                // This is only a hash, so callers must compare each match's full NavaidKey, as
                // findByKey does.
                return keyHash(r);
            case kByUpdateKey:
                return packUpper({r.Ident.view(), r.State.view(), r.TypeCode.view()});
            default:
                return packUpper({r.State.view()});
        }
    }

    mutable std::array<SortedIndex, kIndexKinds> indexes;
    mutable std::array<bool, kIndexKinds> built{};
};

// There are 256 slots, one for each unsigned char value, so file() indexes by the letter's byte.
NavaidSnapshot::NavaidSnapshot(std::string home, std::string only)
    : home_(std::move(home)), only_(std::move(only)), files_(256) {}
NavaidSnapshot::NavaidSnapshot(NavaidSnapshot&&) noexcept = default;
NavaidSnapshot& NavaidSnapshot::operator=(NavaidSnapshot&&) noexcept = default;
NavaidSnapshot::~NavaidSnapshot() = default;

NavaidSnapshot NavaidSnapshot::load(const std::string& home) { return read(home, {}); }

NavaidSnapshot NavaidSnapshot::loadLetters(const std::string& home, std::string_view letters) {
    // Letters are deduplicated after letterOf, so "abA" loads only A and B.
    std::string only;
    for (char c : letters)
        if (only.find(letterOf(c)) == std::string::npos) only += letterOf(c);
    return read(home, std::move(only));
}

NavaidSnapshot NavaidSnapshot::read(const std::string& home, std::string only) {
    NavaidSnapshot snapshot(home, std::move(only));
    // Open every file first, so that one block of memory can take all of them.
    std::vector<std::pair<char, OpenLetter>> open;
    std::size_t bytes = 0;
    for (char letter : snapshot.letters()) {
        std::optional<OpenLetter> file = openLetter(home, letter, snapshot.filePath(letter));
        if (!file) continue;
        // Each file needs two blocks, one for records and one for positions, and each block's
        // footprint is counted separately.
        bytes += SnapshotArena::footprint(file->records * sizeof(NavaidRecord)) +
                 SnapshotArena::footprint(file->records * sizeof(Position));
        open.emplace_back(letter, std::move(*file));
    }
    const auto arena = std::make_shared<SnapshotArena>(bytes);
    for (auto& [letter, file] : open) {
        LetterFile& f = snapshot.file(letter);
        // The containers get arena allocators before readLetter resizes them, so their memory
        // comes from the block sized above.
        f.records = Records(SnapshotAllocator<NavaidRecord>(arena));
        f.positions = decltype(f.positions)(SnapshotAllocator<Position>(arena));
        readLetter(file, f.records, f.tail);
        f.exists = true;
        f.version = file.version;
        // changed() decodes the positions into the arena block that was sized for them.
        f.changed();
    }
    return snapshot;
}

char NavaidSnapshot::letterOf(char c) {
    if (c == '/' || c == '\0' || c == '.') return '_';  // as navaidFileName makes it safe
    return upperByte(c);
}

NavaidSnapshot::LetterFile& NavaidSnapshot::file(char letter) {
    return files_[static_cast<unsigned char>(letterOf(letter))];
}

const NavaidSnapshot::LetterFile* NavaidSnapshot::findFile(char letter) const {
    const LetterFile& f = files_[static_cast<unsigned char>(letterOf(letter))];
    return f.exists ? &f : nullptr;
}

std::string NavaidSnapshot::filePath(char letter) const {
    return resolveDataPath(home_, navaidFileName(letterOf(letter)));
}

bool NavaidSnapshot::fileExists(char letter) const { return findFile(letter) != nullptr; }

// Only a missing standard letter file throws. A missing non-standard file counts as empty, as in
// NavaidDatabase::scan.
void NavaidSnapshot::requireFile(char letter) const {
    const char l = letterOf(letter);
    if (fileExists(l) || standardNavaidLetters().find(l) == std::string::npos) return;
    // What opening it would say: the file is not there, or the whole directory went.
    throw IoError(readFileVersion(home_) ? ioerr::kFileNotFound : ioerr::kPathNotFound, filePath(l));
}

std::size_t NavaidSnapshot::count(char letter) const {
    const LetterFile* f = findFile(letter);
    return f ? f->records.size() : 0;
}

std::span<const NavaidRecord> NavaidSnapshot::records(char letter) const {
    const LetterFile* f = findFile(letter);
    return f ? std::span<const NavaidRecord>(f->records) : std::span<const NavaidRecord>();
}

// record, position and entry all go through here, so a ref to a missing file or an index past the
// end throws kReadError instead of reading out of range.
const NavaidSnapshot::LetterFile& NavaidSnapshot::existingRecordFile(NavaidRef ref) const {
    const LetterFile* f = findFile(ref.letter);
    // Like a seek beyond the end of the file.
    if (!f || ref.index >= f->records.size()) throw IoError(ioerr::kReadError, filePath(ref.letter));
    return *f;
}

const NavaidRecord& NavaidSnapshot::record(NavaidRef ref) const {
    return existingRecordFile(ref).records[ref.index];
}

Position NavaidSnapshot::position(NavaidRef ref) const {
    return existingRecordFile(ref).positions[ref.index];
}

NavaidEntry NavaidSnapshot::entry(NavaidRef ref) const {
    return makeEntry(letterOf(ref.letter), existingRecordFile(ref), ref.index);
}

// The position is taken from the decoded copy rather than decoded from the record again.
Navaid NavaidEntry::navaid() const {
    Navaid navaid = toNavaid(*record_);
    navaid.position = position;
    return navaid;
}

std::string NavaidEntry::key() const { return navaidKey(*record_); }

std::string navaidLine(const NavaidEntry& entry) {
    return navaidLine(*entry.record_);
}

// The entry's views and record_ point into f.records, so they hold only until that letter file is
// rewritten, reread or refreshed.
NavaidEntry NavaidSnapshot::makeEntry(char letter, const LetterFile& f, std::size_t index) const {
    const NavaidRecord& r = f.records[index];
    NavaidEntry entry;
    entry.ref = {letter, index};
    entry.position = f.positions[index];
    entry.type = navaidTypeOf(r.TypeCode.view());
    entry.ident = r.Ident.view();
    entry.name = r.Name.view();
    entry.state = r.State.view();
    entry.typeCode = r.TypeCode.view();
    entry.record_ = &r;
    return entry;
}

std::vector<NavaidEntry> NavaidSnapshot::findByIdent(std::string_view ident, bool airportsOnly) const {
    std::vector<NavaidEntry> found;
    // An empty ident has no first character from which to choose a file.
    if (ident.empty()) return found;
    const char letter = letterOf(ident[0]);
    const LetterFile* f = findFile(letter);
    const std::uint64_t wanted = packUpper({ident});
    if (!f || wanted == kNoPackedText) return found;
    // The packed index makes the match case-insensitive, so "fd" finds "FD", and results come in
    // file order.
    for (const SortedIndex::Item& item : f->index(kByIdent).equal(wanted))
        if (!airportsOnly || !passedOverByAirportsOnly(f->records[item.index]))
            found.push_back(makeEntry(letter, *f, item.index));
    return found;
}

std::optional<NavaidEntry> NavaidSnapshot::findFirstWithIdent(std::string_view ident) const {
    if (ident.empty()) return std::nullopt;
    const char letter = letterOf(ident[0]);
    const LetterFile* f = findFile(letter);
    const std::uint64_t wanted = packUpper({ident});
    if (!f || wanted == kNoPackedText) return std::nullopt;
    // Candidates are found case-insensitively. The first one in file order whose identifier
    // matches exactly, case for case, is returned.
    for (const SortedIndex::Item& item : f->index(kByIdent).equal(wanted))
        if (f->records[item.index].Ident.view() == ident) return makeEntry(letter, *f, item.index);
    return std::nullopt;
}

std::optional<NavaidEntry> NavaidSnapshot::findByKey(std::string_view key) const {
    if (key.empty()) return std::nullopt;
    const char letter = letterOf(key[0]);
    const LetterFile* f = findFile(letter);
    if (!f) return std::nullopt;
    if (key.find(' ') != std::string_view::npos) return std::nullopt;  // keys hold no blank
    KeyHash hash;
    hash.add(key);
    // A hash collision is ruled out by comparing each candidate's full NavaidKey.
    for (const SortedIndex::Item& item : f->index(kByKey).equal(hash.value))
        if (navaidKey(f->records[item.index]) == key) return makeEntry(letter, *f, item.index);
    return std::nullopt;
}

std::vector<NavaidEntry> NavaidSnapshot::findByUpdateKey(char letter, std::string_view updateKey) const {
    std::vector<NavaidEntry> found;
    const LetterFile* f = findFile(letter);
    const std::uint64_t wanted = packUpper({updateKey});
    if (!f || wanted == kNoPackedText) return found;
    // Equal upper-cased texts: an UpdateKey is upper-cased already, so only an exact
    // UpdateKey matches.
    if (upperAscii(updateKey) != updateKey) return found;
    for (const SortedIndex::Item& item : f->index(kByUpdateKey).equal(wanted))
        found.push_back(makeEntry(letterOf(letter), *f, item.index));
    return found;
}

std::vector<NavaidEntry> NavaidSnapshot::findByState(std::string_view state) const {
    std::vector<NavaidEntry> found;
    const std::uint64_t wanted = packUpper({state});
    if (wanted == kNoPackedText) return found;
    std::size_t total = 0;
    // Only the 36 standard letter files are searched. Matches are counted first so that found is
    // allocated once.
    for (char letter : standardNavaidLetters())
        if (const LetterFile* f = findFile(letter)) total += f->index(kByState).equal(wanted).size();
    found.reserve(total);
    for (char letter : standardNavaidLetters())
        if (const LetterFile* f = findFile(letter))
            for (const SortedIndex::Item& item : f->index(kByState).equal(wanted))
                found.push_back(makeEntry(letter, *f, item.index));
    return found;
}

std::vector<NavaidEntry> NavaidSnapshot::all() const {
    std::vector<NavaidEntry> found;
    std::size_t total = 0;
    // count gives 0 for a missing file, so the total is exact before the reserve.
    for (char letter : standardNavaidLetters()) total += count(letter);
    found.reserve(total);
    for (char letter : standardNavaidLetters())
        if (const LetterFile* f = findFile(letter))
            for (std::size_t i = 0; i < f->records.size(); ++i) found.push_back(makeEntry(letter, *f, i));
    return found;
}

// A scan of the decoded positions: an area is asked for once or twice per loaded
// database (the legs of a search), which costs less than building a grid first.
std::vector<NavaidEntry> NavaidSnapshot::insideBox(const NavaidBox& box) const {
    std::vector<NavaidEntry> found;
    // The negated comparisons also reject a NaN bound. A box whose minimum equals its maximum
    // gives nothing.
    if (!(box.minLatDeg < box.maxLatDeg) || !(box.minLonDeg < box.maxLonDeg)) return found;
    for (char letter : standardNavaidLetters()) {
        const LetterFile* f = findFile(letter);
        if (!f) continue;
        for (std::size_t i = 0; i < f->positions.size(); ++i) {
            const Position& p = f->positions[i];
            // The bounds are exclusive, so a navaid exactly on an edge is left out. Longitude is
            // compared west positive, as Position stores it.
            if (p.latitudeDeg > box.minLatDeg && p.latitudeDeg < box.maxLatDeg &&
                p.longitudeWestDeg > box.minLonDeg && p.longitudeWestDeg < box.maxLonDeg)
                found.push_back(makeEntry(letter, *f, i));
        }
    }
    return found;
}

// For the same home, the loaded snapshot is refreshed in place. For another home, or when none is
// loaded, a new snapshot replaces it.
NavaidSnapshot& LoadedNavaids::at(const std::string& home) {
    if (snapshot_ && snapshot_->home() == home)
        snapshot_->refresh();
    else
        snapshot_.emplace(NavaidSnapshot::load(home));
    return *snapshot_;
}

std::string NavaidSnapshot::letters() const {
    if (!only_.empty()) return only_;
    // Any five-character ".IDX" name adds its upper-cased first character, unless letterOf would
    // change it ('/', '.', NUL). So "#.IDX" adds '#', while "b.IDX" adds nothing because B is
    // already present.
    std::string letters = standardNavaidLetters();
    for (const std::string& name : listDataFiles(home_, ".IDX"))
        if (name.size() == 5 && letterOf(name[0]) == upperByte(name[0]) &&
            letters.find(upperByte(name[0])) == std::string::npos)
            letters += upperByte(name[0]);
    return letters;
}

std::size_t NavaidSnapshot::refresh() {
    std::string all = letters();
    for (std::size_t c = 0; c < files_.size(); ++c)  // and a file read before that went since
        if (files_[c].exists && all.find(static_cast<char>(c)) == std::string::npos) all += static_cast<char>(c);
    std::size_t reread = 0;
    for (char letter : all) {
        const LetterFile& f = file(letter);
        // A missing file reads as no version, so a file deleted or created since it was read also
        // differs.
        const std::optional<FileVersion> version =
            dataFileExists(home_, navaidFileName(letter)) ? readFileVersion(filePath(letter)) : std::nullopt;
        // A file is reread when its version differs or the slot's existence disagrees with the
        // disk. The method returns the number of files reread.
        if (version == f.version && f.exists == version.has_value()) continue;
        ++reread;
        readAgain(letter);
    }
    return reread;
}

void NavaidSnapshot::readAgain(char letter) {
    Records records;
    std::vector<unsigned char> tail;
    std::optional<OpenLetter> open = openLetter(home_, letterOf(letter), filePath(letter));
    // A missing file leaves records and tail empty, so the slot becomes empty and marked as not
    // existing.
    if (open) readLetter(*open, records, tail);
    LetterFile& f = file(letter);
    // The swap hands the old records to the local vector, which frees them when the method ends.
    f.records.swap(records);
    f.tail.swap(tail);
    f.exists = open.has_value();
    f.version = open ? std::optional(open->version) : std::nullopt;
    f.changed();
}

namespace {

// NavaidRecord is packed, so its bytes are its fields with no padding, and comparing the bytes
// compares every field.
std::string recordBytes(const NavaidRecord& r) { return {reinterpret_cast<const char*>(&r), sizeof r}; }

// Where the record read as `old` is in `records`: the same bytes, else the first record
// of its NavaidKey (the navaid changed meanwhile); nothing when it is gone.
struct Found {
    std::optional<std::size_t> index;
    bool changed = false;
};
// If the record was edited elsewhere but kept its Ident, Name and State, the byte search fails and
// the key search finds it, with changed set. If neither search finds it, index is empty and
// changed is set.
Found findAgain(const std::vector<NavaidRecord>& records, const NavaidRecord& old) {
    const std::string bytes = recordBytes(old);
    for (std::size_t i = 0; i < records.size(); ++i)
        if (recordBytes(records[i]) == bytes) return {i, false};
    const std::string key = navaidKey(old);
    for (std::size_t i = 0; i < records.size(); ++i)
        if (navaidKey(records[i]) == key) return {i, true};
    return {std::nullopt, true};
}

}  // namespace

void NavaidSnapshot::modify(char letter, const Change& change) {
    // The lock is held through the read, the change and the write, so no other writer can change
    // the file in between.
    const DirectoryLock lock(home_);
    const LetterFile& f = file(letter);
    // A file deleted since it was read has no version, so it also counts as changed and is then
    // read as empty.
    const bool reread = readFileVersion(filePath(letter)) != f.version;
    std::vector<NavaidRecord> records;
    std::vector<unsigned char> tail;
    if (!reread) {
        records.assign(f.records.begin(), f.records.end());
        tail = f.tail;
    } else if (std::optional<OpenLetter> open = openLetter(home_, letterOf(letter), filePath(letter))) {
        readLetter(*open, records, tail);
    }
    const std::size_t count = records.size();
    // change edits records in place and returns whether its target had changed meanwhile. That
    // flag is kept in lastWrite_ together with reread.
    lastWrite_ = {reread, change(records, reread)};
    // A partial record at the end stays while the file keeps its number of records.
    if (records.size() != count) tail.clear();
    store(letter, records, tail, std::nullopt);
}

void NavaidSnapshot::store(char letter, std::span<const NavaidRecord> records, std::span<const unsigned char> tail,
                           const std::optional<FileStamp>& stamp) {
    const std::string path = filePath(letter);
    if (tail.empty()) {
        writeFileSafely(path, records.data(), records.size_bytes());
    } else {
        std::vector<unsigned char> bytes(records.size_bytes() + tail.size());
        std::memcpy(bytes.data(), records.data(), records.size_bytes());
        std::memcpy(bytes.data() + records.size_bytes(), tail.data(), tail.size());
        writeFileSafely(path, bytes.data(), bytes.size());
    }
    LetterFile& f = file(letter);
    f.records.clear();
    f.records.resize(records.size());  // neither moved nor zeroed first (SnapshotAllocator)
    std::memcpy(f.records.data(), records.data(), records.size_bytes());
    f.tail.assign(tail.begin(), tail.end());
    f.exists = true;
    // The version is read after the write, so the next modify or refresh sees this snapshot's own
    // write as current.
    f.version = readFileVersion(path);
    f.changed();
    if (stamp) {
        setFileStamp(path, *stamp);
        // Setting the stamp can change the version again, so the version is read once more.
        f.version = readFileVersion(path);
    }
}

NavaidRef NavaidSnapshot::append(const NavaidRecord& record) {
    // An identifier that is empty goes to the file of ' '.
    const char letter = letterOf(record.Ident.empty() ? ' ' : record.Ident.view()[0]);
    std::size_t at = 0;
    modify(letter, [&](std::vector<NavaidRecord>& records, bool) {
        // at is taken from the records the change sees, which after a reread may hold more or
        // fewer records than this snapshot had.
        at = records.size();
        records.push_back(record);
        return false;
    });
    return {letter, at};
}

NavaidRef NavaidSnapshot::replace(NavaidRef ref, const NavaidRecord& record) {
    // old is copied rather than referenced, because store replaces the records and findAgain still
    // needs old after a reread.
    const NavaidRecord old = existingRecordFile(ref).records[ref.index];
    std::size_t at = ref.index;
    modify(ref.letter, [&](std::vector<NavaidRecord>& records, bool reread) {
        if (!reread) {
            records[at] = record;
            return false;
        }
        const Found found = findAgain(records, old);
        // A record that can no longer be found is appended, and the returned ref points at its new
        // place.
        at = found.index.value_or(records.size());
        if (found.index)
            records[at] = record;
        else
            records.push_back(record);
        return found.changed;
    });
    return {letterOf(ref.letter), at};
}

void NavaidSnapshot::remove(NavaidRef ref) {
    const NavaidRecord old = existingRecordFile(ref).records[ref.index];
    modify(ref.letter, [&](std::vector<NavaidRecord>& records, bool reread) {
        if (!reread) {
            records.erase(records.begin() + static_cast<std::ptrdiff_t>(ref.index));
            return false;
        }
        const Found found = findAgain(records, old);
        // A record that is already gone is not an error, and nothing is removed.
        if (found.index) records.erase(records.begin() + static_cast<std::ptrdiff_t>(*found.index));
        return found.changed;
    });
}

std::size_t NavaidSnapshot::removeByKey(char letter, std::string_view key) {
    std::vector<std::string> seen;  // the records of the key as this snapshot read them
    for (const NavaidRecord& r : records(letter))
        if (navaidKey(r) == key) seen.push_back(recordBytes(r));
    // When this snapshot has no match, the method returns 0 without locking or writing.
    if (seen.empty()) return 0;
    std::size_t removed = 0;
    modify(letter, [&](std::vector<NavaidRecord>& records, bool reread) {
        std::vector<std::string> gone;
        std::erase_if(records, [&](const NavaidRecord& r) {
            if (navaidKey(r) != key) return false;
            gone.push_back(recordBytes(r));
            return true;
        });
        removed = gone.size();
        // The result counts as changed when the reread file held different records of the key, by
        // bytes or by order, than this snapshot saw.
        return reread && gone != seen;
    });
    return removed;
}

bool NavaidSnapshot::rewrite(char letter, std::span<const NavaidRecord> content,
                             const std::optional<FileStamp>& stamp) {
    const DirectoryLock lock(home_);
    const LetterFile& f = file(letter);
    // Unlike modify, a file changed since it was read is not written. The snapshot is reread
    // instead, lastWrite_ records the conflict, and false is returned.
    if (readFileVersion(filePath(letter)) != f.version) {
        readAgain(letter);
        lastWrite_ = {true, true};
        return false;
    }
    lastWrite_ = {};
    // The partial tail is kept only when the new content has exactly as many records as the file.
    const std::vector<unsigned char> tail = content.size() == f.records.size() ? f.tail : std::vector<unsigned char>{};
    // The snapshot's own records are copied first: store() replaces them.
    const bool own = !f.records.empty() && content.data() >= f.records.data() &&
                     content.data() < f.records.data() + f.records.size();
    if (own) {
        const std::vector<NavaidRecord> records(content.begin(), content.end());
        store(letter, records, tail, stamp);
    } else {
        store(letter, content, tail, stamp);
    }
    return true;
}

}  // namespace korvelin
