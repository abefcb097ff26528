/*
 * Keeps every navaid record of the standard letter files in memory, read once by load, with each
 * record's position stored at the same index. Every lookup answers with indexes into that order.
 * findByKey goes through a key map, while findByIdent and findByState scan all records and compare
 * the texts upper-cased.
 */
#pragma once
// Stand-in for the loaded navaid database until the storage snapshot lands.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "flight/geometry.h"
#include "storage/conversions.h"
#include "storage/navaid_database.h"

namespace korvelin {

class NavaidSnapshot {
public:
    static NavaidSnapshot load(const std::string& home) {
        NavaidSnapshot s;
        s.db_ = NavaidDatabase(home);
        // Letters are read in the order standardNavaidLetters gives. records_ and positions_ grow
        // together, so index i names the same navaid in both.
        for (char letter : standardNavaidLetters())
            for (const NavaidRecord& r : s.db_.scan(letter)) {
                s.records_.push_back(r);
                s.positions_.push_back(readNavaidPosition(r));
            }
        // Walking backwards lets the lowest index write last. So each key maps to its first record
        // in letter-file order, the one any key lookup finds.
        for (std::size_t i = s.records_.size(); i-- > 0;) s.byKey_[navaidKey(s.records_[i])] = i;
        return s;
    }
    std::size_t size() const { return records_.size(); }
    const NavaidRecord& record(std::size_t i) const { return records_[i]; }
    const Position& position(std::size_t i) const { return positions_[i]; }
    std::vector<std::size_t> findByIdent(std::string_view ident, bool airportsOnly) const {
        std::vector<std::size_t> out;
        const std::string u = upperAscii(ident);
        for (std::size_t i = 0; i < records_.size(); ++i) {
            const std::string_view tc = records_[i].TypeCode.view();
            // Only the exact type codes "V" and "N" are skipped when airportsOnly is set; the same
            // letters in lower case stay in.
            if (airportsOnly && (tc == "V" || tc == "N")) continue;
            if (upperAscii(records_[i].Ident.view()) == u) out.push_back(i);
        }
        return out;
    }
    std::optional<std::size_t> findByKey(std::string_view key) const {
        auto it = byKey_.find(std::string(key));
        if (it == byKey_.end()) return std::nullopt;
        return it->second;
    }
    std::vector<std::size_t> findByState(std::string_view state) const {
        std::vector<std::size_t> out;
        const std::string u = upperAscii(state);
        for (std::size_t i = 0; i < records_.size(); ++i)
            if (upperAscii(records_[i].State.view()) == u) out.push_back(i);
        return out;
    }

private:
    // Private, so load is the only way to build one. The database made here from an empty home is
    // replaced by load at once.
    NavaidSnapshot() : db_("") {}
    NavaidDatabase db_;
    std::vector<NavaidRecord> records_;
    std::vector<Position> positions_;
    std::unordered_map<std::string, std::size_t> byKey_;
};

}  // namespace korvelin
