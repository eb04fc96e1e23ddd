// The score and checkpoint texts and their cell readers and writers.
#include "services/VqRecordText.h"
#include "services/VqScoreStore.h"

#include <algorithm>
#include <istream>
#include <ostream>

namespace {

// The global record's name in the text; in the table it is the empty key, a name parseScores would
// otherwise skip.
constexpr std::string_view kGlobalName = "<vqp_score_global>";

template <typename T>
void readValueCell(std::istream& in, ValueCell<T>& cell)
{
    // The text never holds the session value, so every read starts the run at 0.
    cell.session = 0;
    readRecordNumber(in, cell.best);
    readRecordNumber(in, cell.total);
    bool hasCommitted = false;
    // readRecordNumber consumes an unreadable token without failing the stream, so the failbit is
    // set here; every later read of the record then fails and leaves the remaining cells as they
    // were.
    if (!readRecordNumber(in, hasCommitted)) {
        // Without the flag nothing tells whether three numbers follow, so the record
        // stops here.
        in.setstate(std::ios_base::failbit);
    }
    // Also reached when the flag was unreadable, since hasCommitted stays false.
    if (!hasCommitted) {
        cell.committed.reset();
        return;
    }
    cell.committed = std::make_unique<ValueCell<T>>();
    readRecordNumber(in, cell.committed->session);
    readRecordNumber(in, cell.committed->best);
    readRecordNumber(in, cell.committed->total);
}

template <typename T>
void writeValueCell(std::ostream& out, const ValueCell<T>& cell)
{
    // E.g. best 5, total 12, no commit writes "5 12 0"; with a commit of session 3, best 5, total
    // 9 it writes "5 12 1 3 5 9".
    out << cell.best << ' ' << cell.total << ' ';
    if (cell.committed) {
        out << "1 " << cell.committed->session << ' ' << cell.committed->best << ' ' << cell.committed->total;
    } else {
        out << '0';
    }
}

// Best and total of one measure, as the old format holds them.
template <typename T>
void readOldCell(std::istream& in, ValueCell<T>& cell)
{
    readRecordNumber(in, cell.best);
    readRecordNumber(in, cell.total);
}

ScoreRecord readRecord(std::string_view values, bool newFormat)
{
    std::istringstream in = classicReader(values);
    ScoreRecord record;
    // Generic lambda: one body serves the float cell and the two int cells.
    const auto readCell = [&](auto& cell) { newFormat ? readValueCell(in, cell) : readOldCell(in, cell); };
    readCell(record.distance);
    readCell(record.points);
    readCell(record.coins);
    return record;
}

// An old-format record holds five blanks; a sixth can only come from the new format.
bool holdsNewFormat(const std::vector<VqNamedRecord>& records)
{
    return std::any_of(records.begin(), records.end(), [](const VqNamedRecord& record) {
        // Example: old "1 2 3 4 5 6" has five blanks; the shortest new record, "1 2 0 3 4 0 5 6
        // 0", has eight.
        return !record.name.empty() && std::count(record.values.begin(), record.values.end(), ' ') >= 6;
    });
}

template <typename T>
void carrySession(ValueCell<T>& cell, T earlierSession)
{
    cell.session = earlierSession;
    // Raising best and total keeps them at least the carried session, e.g. a stored best 10 with
    // session 14 becomes 14.
    cell.best = std::max(cell.best, earlierSession);
    cell.total = std::max(cell.total, earlierSession);
}

void carrySessions(ScoreRecord& record, const ScoreRecord& earlier)
{
    carrySession(record.distance, earlier.distance.session);
    carrySession(record.points, earlier.points.session);
    carrySession(record.coins, earlier.coins.session);
}

CheckpointRecord readCheckpoint(std::string_view values)
{
    std::istringstream in = classicReader(values);
    CheckpointRecord record;
    readRecordNumber(in, record.position.x);
    readRecordNumber(in, record.position.y);
    readRecordNumber(in, record.cameraOffset.x);
    readRecordNumber(in, record.cameraOffset.y);
    readRecordNumber(in, record.distance);
    readRecordNumber(in, record.sectionId);
    return record;
}

} // namespace

void readFloatValueCell(std::istream& in, FloatValueCell& cell)
{
    readValueCell(in, cell);
}

void readIntValueCell(std::istream& in, IntValueCell& cell)
{
    readValueCell(in, cell);
}

void writeFloatValueCell(std::ostream& out, const FloatValueCell& cell)
{
    writeValueCell(out, cell);
}

void writeIntValueCell(std::ostream& out, const IntValueCell& cell)
{
    writeValueCell(out, cell);
}

void parseScores(const std::string& version, const std::string& text, bool discardEarlier)
{
    ScoreTable earlier;
    if (!discardEarlier) {
        // Copied before clear(), which would otherwise lose the sessions to carry.
        earlier = scoreTable();
    }
    scoreTable().clear();
    const std::vector<VqNamedRecord> records = splitNamedRecords(text);
    // Any version string selects the new format; an empty one still does when some record has six
    // blanks.
    const bool newFormat = !version.empty() || holdsNewFormat(records);
    const ScoreRecord none;
    for (const VqNamedRecord& piece : records) {
        if (piece.name.empty()) {
            continue;
        }
        ScoreRecord record = readRecord(piece.values, newFormat);
        // The global name becomes the empty key, matching the rest of the store.
        const std::string name(piece.name == kGlobalName ? std::string_view() : piece.name);
        const auto found = earlier.find(name);
        // A name absent earlier carries the zero record, so its session starts at 0.
        carrySessions(record, found == earlier.end() ? none : found->second);
        // try_emplace keeps the first record of a repeated name and drops later ones.
        scoreTable().try_emplace(name, std::move(record));
    }
}

std::string formatScores()
{
    std::ostringstream out = classicWriter();
    // Empty before the first record and ";" before each later one, so no trailing separator is
    // written.
    const char* separator = "";
    for (const auto& [name, record] : scoreTable()) {
        // Record order follows the unordered_map's iteration, so it is unspecified in the text.
        out << separator << (name.empty() ? kGlobalName : std::string_view(name)) << ':';
        writeFloatValueCell(out, record.distance);
        out << ' ';
        writeIntValueCell(out, record.points);
        out << ' ';
        writeIntValueCell(out, record.coins);
        separator = ";";
    }
    return out.str();
}

void parseCheckpoints(const std::string& text)
{
    // Cleared first: names missing from the text do not survive.
    checkpointTable().clear();
    for (const VqNamedRecord& piece : splitNamedRecords(text)) {
        if (!piece.name.empty()) {
            // Same first-wins rule as the score table.
            checkpointTable().try_emplace(std::string(piece.name), readCheckpoint(piece.values));
        }
    }
}

std::string formatCheckpoints()
{
    std::ostringstream out = classicWriter();
    const char* separator = "";
    for (const auto& [name, record] : checkpointTable()) {
        out << separator << name << ':' << record.position.x << ' ' << record.position.y << ' '
            << record.cameraOffset.x << ' ' << record.cameraOffset.y << ' ' << record.distance << ' '
            << record.sectionId;
        separator = ";";
    }
    return out.str();
}
