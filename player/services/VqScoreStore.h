// The score and checkpoint store: the player's scores per world plus one global record
// (under the empty name), and the last checkpoint reached per screen, as two
// program-wide tables that the game field, labels, power-ups and buttons change in
// place. The saved-progress controller keeps their texts under "VqP_Scores" and
// "PVq_Checkpoints".
//
// Score text (new format): records "name:D P C" joined by ";", the global record named
// "<vqp_score_global>", each cell "best total 0" or "best total 1 session best total"
// with its committed cell; the session value is not written. The old format holds six
// numbers per record (best and total of each measure); a record with a sixth blank is
// taken as the new format whatever the version says. Checkpoint text: records
// "name:x y offsetX offsetY distance sectionId". Floats keep eight significant digits.
//
// Main thread only.
#pragma once

#include "base/CCGeometry.h"
#include "services/VqSaturatingSum.h"

#include <algorithm>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <unordered_map>

// One measure: what this run gained (session), the best run, the total of all runs,
// and the values as they stood at the last commit (checkpoint or coin spending), which
// the game field restores to take back what was gained since. Copies are deep.
template <typename T>
struct ValueCell {
    T session{};
    T best{};
    T total{};
    // Owned; empty until the first commit.
    std::unique_ptr<ValueCell> committed;

    ValueCell() = default;
    ValueCell(T sessionValue, T bestValue, T totalValue) : session(sessionValue), best(bestValue), total(totalValue) {}
    ValueCell(const ValueCell& other)
        : session(other.session)
        , best(other.best)
        , total(other.total)
        , committed(other.committed ? std::make_unique<ValueCell>(*other.committed) : nullptr)
    {
    }
    ValueCell(ValueCell&&) noexcept = default;
    ValueCell& operator=(const ValueCell& other)
    {
        ValueCell copy(other);
        return *this = std::move(copy);
    }
    ValueCell& operator=(ValueCell&&) noexcept = default;
    ~ValueCell() = default;

    // Compares the committed cells too.
    bool operator==(const ValueCell& other) const
    {
        const bool sameCommitted = committed && other.committed ? *committed == *other.committed
                                                                : !committed && !other.committed;
        return session == other.session && best == other.best && total == other.total && sameCommitted;
    }
};

using FloatValueCell = ValueCell<float>;
using IntValueCell = ValueCell<std::int32_t>;

// Commits the session value: the committed cell (made zero-filled when missing) takes
// it as its session value.
template <typename T>
void valueCellSaveCopy(ValueCell<T>& cell)
{
    if (!cell.committed) {
        cell.committed = std::make_unique<ValueCell<T>>();
    }
    cell.committed->session = cell.session;
}

// Adds what a run gained to the session value and the total, each sum held to T's finite
// range, and raises the best to the session value.
template <typename T>
void valueCellAdd(ValueCell<T>& cell, T gained)
{
    cell.session = saturatingSum(cell.session, gained);
    cell.total = saturatingSum(cell.total, gained);
    cell.best = std::max(cell.best, cell.session);
}

struct ScoreRecord {
    // Distance in points of the gameplay direction.
    FloatValueCell distance;
    IntValueCell points;
    IntValueCell coins;

    bool operator==(const ScoreRecord&) const = default;
};

struct CheckpointRecord {
    // The zero point means no checkpoint.
    CCPoint position;
    // The game field's camera offset at the checkpoint.
    CCPoint cameraOffset;
    // Level-section distance.
    float distance = 0.0f;
    // -1: no section.
    std::int32_t sectionId = -1;

    bool operator==(const CheckpointRecord&) const = default;
};

// Node-based maps: references to records stay valid while others are added.
using ScoreTable = std::unordered_map<std::string, ScoreRecord>;
using CheckpointTable = std::unordered_map<std::string, CheckpointRecord>;

// The program-wide tables, keyed by world (screen) name.
ScoreTable& scoreTable();
CheckpointTable& checkpointTable();

// The record of the screens controller's current screen name, added zero-filled when
// absent.
ScoreRecord& currentScoreRecord();
// None while no world screen is current; else its record, added fresh when absent.
CheckpointRecord* currentCheckpointRecord();

// Sums of the session values of every world record (the global record left out).
// Points and coins are summed in 64 bits and held to the 32-bit range, distances in
// double and held to the float range.
float totalScoreDistance();
std::int32_t totalScorePoints();
std::int32_t totalScoreCoins();

// Zeroes the chosen measures of every record (with `bestAndTotal` their best and
// total too) and commits them. Nothing when no measure is chosen.
void resetScores(bool distance, bool points, bool coins, bool bestAndTotal);

// Replaces the score table from its text: the old format when `version` is empty (but
// see the banner), else the new one. Unless `discardEarlier`, session values in the
// table survive: each record takes the session values its name had, raising best and
// total to them. Each number is read on its own: one that is missing or unreadable reads
// as 0 and the rest of the record is kept, but an unreadable committed flag ends the
// record, since nothing tells whether three numbers follow. The first record of a name
// wins.
void parseScores(const std::string& version, const std::string& text, bool discardEarlier);
std::string formatScores();

// Replaces the checkpoint table from its text; each missing or unreadable number keeps
// a fresh record's value, and the numbers after it are still read. The first record of a name wins.
void parseCheckpoints(const std::string& text);
std::string formatCheckpoints();

// One cell of the score text. A reader sets the session value to 0 and leaves values
// it cannot read as they were; a committed flag it cannot read leaves the stream failed,
// which ends the record. The streams must be in the classic locale (the writers write
// finite numbers only through classicWriter).
void readFloatValueCell(std::istream& in, FloatValueCell& cell);
void readIntValueCell(std::istream& in, IntValueCell& cell);
void writeFloatValueCell(std::ostream& out, const FloatValueCell& cell);
void writeIntValueCell(std::ostream& out, const IntValueCell& cell);
