#pragma once
// Rules on the register's pigeons that several windows share.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace db { class Database; }

namespace common {

struct ShownRow;

// A ring is one text: the loft stores it without the blanks around it (those QString::trimmed
// takes off), and every look-up asks for it so, with letter case ignored as the store compares.
QString storedRing(const QString& ring);
// The SQL expression `text` without the blanks QString::trimmed takes off (storedRing inside a
// statement; a name that keys a table is compared so too).
QString trimmedSql(const QString& text);

// The one look-up of a ring where a pigeon of the register is asked for: an SQL expression
// giving the row id of the register's pigeon with the ring that the SQL expression `ring`
// gives (blanks around it ignored, letter case too), null when the register lacks it. Of
// several, the first stored. An empty ring is no pigeon. A race line, a child or a pair names
// a ring: joined on this, it reaches the pigeon that owns it.
QString registerRowSql(const QString& ring);
// The ring that the SQL expression `ring` names, as links store it (without the blanks around
// it); null for an empty ring, which is no pigeon and so no parent and no racer: a link column
// compared with it (`ppadre = ` linkRingSql("?")) finds none of an empty ring.
QString linkRingSql(const QString& ring);
// The SQL condition "the pigeon of the row `pigeon` (an alias of Palomas) owns its ring's race
// lines, children and pairs": registerRowSql finds it for its ring. A later row of a shared
// ring and a pigeon without a ring own none (RegisterPigeon::ownsLinks). It reads 1 or 0.
QString ownsLinksSql(const QString& pigeon);
// The same rule for a pass over the register's rows, where a look-up of each pigeon
// (ownsLinksSql) would cost more than the pass itself: told a row's ring keyed as the store
// compares it (db::noCaseKey of panilla), it says whether the row owns its ring's links, the
// first row of a ring that is not empty. Of a ring, it is told every row or none, in the order
// they were stored (by row id).
class LinkOwners {
public:
    explicit LinkOwners(std::size_t pigeons = 0) { m_rings.reserve(pigeons); }
    bool owns(const std::string& ringKey) { return !ringKey.empty() && m_rings.insert(ringKey).second; }

private:
    std::unordered_set<std::string> m_rings;
};

// A ring the register lacks: a fault where a pigeon of the register is asked for (a pair's
// parent, a pigeon basketed or clocked), accepted where an unknown pigeon may stand (a card's
// parents).
enum class UnknownRing { Refused, Accepted };

// A ring typed where a pigeon of the register is asked for: what is wrong with it, as a message
// that names the ring and why, or none when the register holds the ring (as registerRowSql
// finds it), or lacks it where `unknown` accepts that, and, for a box of one sex (sex "Macho"
// or "Hembra"; empty for any), the register holds it with that sex (letter case ignored). An
// empty ring is no fault here: each window says what an empty box means.
std::optional<QString> registerRingFault(db::Database& database, const QString& ring, const QString& sex = {},
                                         UnknownRing unknown = UnknownRing::Refused);

// What storing the rings and the race codes trimmed brought together, emptied or renamed, for the
// user to mend: nothing is merged or deleted, every command of the register, the races window and
// the results desk acts on the row the user chooses, so each can be told apart there, and no race
// takes another's lines.
struct TrimmedRings {
    // The rings more than one pigeon holds once trimmed (letter case ignored), where one of them
    // was trimmed: "25-1001".
    QStringList sharedRings;
    // The pigeons whose ring was only blanks, by name ("" for a pigeon without one).
    QStringList emptiedPigeons;
    // Each code, as stored, of races that the trim would have given the code of another race
    // (letter case ignored): they hold a code of their own now (common::freshCode),
    // and the lines of their code as stored went with them. Races that held one code as stored
    // (blanks and all; letter case ignored) shared its lines before and keep sharing them.
    struct RenamedCode {
        QString code;     // as it was stored: "7 "
        QString newCode;  // "7-2"
        struct Race {
            QString point;     // its release point, trimmed
            QString released;  // "dd/mm/yyyy"; "" for a race without a release date
        };
        std::vector<Race> races;  // in the order they were stored
        long long lines = 0;      // the lines that went with them
    };
    std::vector<RenamedCode> renamedCodes;
    // Each race line the trim doubled (its ring's or its code's): a race that now holds one ring
    // on several lines, with each line's arrival ("" for a line not clocked), in the order they
    // were stored.
    struct DoubledLine {
        QString race, ring;
        QStringList arrivals;
    };
    std::vector<DoubledLine> doubledLines;
    // Whether a race's or a line's code was stored trimmed (the report then speaks of codes too).
    bool codesTrimmed = false;

    bool isEmpty() const
    {
        return sharedRings.isEmpty() && emptiedPigeons.isEmpty() && renamedCodes.empty() && doubledLines.empty();
    }
};

// How far the pass has gone (done of total, in rows) for a bar; told only once there is
// something to write.
using TrimProgress = std::function<void(long long done, long long total)>;

// Stores every ring of the loft (the pigeons' own and their parents', the race lines', the
// pairs') and every race code (the races', the race lines') without the blanks around it, as
// older lofts did not (common::storedRing, common::storedCode), in one transaction; a loft whose
// rings and codes are all stored so is only read, by one statement.
// Races whose codes become one code once trimmed (letter case ignored), where one of them is not
// trimmed yet, stay apart: those whose codes as stored are one code already (letter case
// ignored) are one class, which shared its lines before; the class whose code is trimmed already
// keeps it (where none is, the class of the first stored race), and each other class takes a code
// of its own (common::freshCode of its code, free of every code a race or a line holds once
// trimmed), which the lines of its code as stored take with it. A line whose code as stored no
// race holds takes its code trimmed, and with it the race that keeps that code: the one every
// road found for it before (common::resultRaceAndPointSql), where there was one.
// Returns what the trim brought together, emptied or renamed (sharedRingsMessage tells it).
// Throws db::Error, and then nothing is changed.
TrimmedRings trimStoredRings(db::Database& database, const TrimProgress& progress = {});
// The pass the start makes (and the restore of a backup): trimStoredRings on a loft that may hold
// rings or codes written by other rules (db::Database::writtenUnderOtherRules: an older version of the
// program or another program wrote it), which is then recorded as kept by the program's rules.
// A loft kept by them costs no statement. Returns what trimStoredRings returns; throws db::Error
// (the loft stays to be brought up to the rules at the next open).
TrimmedRings keepRingsTrimmed(db::Database& database, const TrimProgress& progress = {});
// The file in the loft's folder that holds the whole report of the trim when its message is cut.
inline constexpr char16_t kRingsToMendFile[] = u"Anillas para revisar.txt";
// What the user is told of what the trim brought together, emptied or renamed; "" when nothing. A long
// list is cut to its first names; then, when wholeListPath is given, the whole report is written
// into that file and the message says where.
QString sharedRingsMessage(const TrimmedRings& trimmed, const QString& wholeListPath = {});
// What the user is told when the rings and codes could not be stored trimmed.
QString ringsNotTrimmedMessage();

// A pigeon of the register by its row, while the row still holds it (a list of the register
// names its pigeons so, since two rows may carry one ring: common::ShownRow). Race lines, children and pairs name a ring, not a row: they are the
// links of the pigeon every road finds for that ring (registerRowSql: the first stored row of a
// ring that is not empty).
struct RegisterPigeon {
    long long row = -1;
    QString ring;            // panilla as stored
    bool ownsLinks = false;  // registerRowSql finds this row for its ring
    bool shared = false;     // another row carries the ring too (letter case ignored)
    // The ring its links are named by; "" when it owns none (a later row of a shared ring, an
    // empty ring), which then has no race line, child or pair.
    QString linkRing() const { return ownsLinks ? ring : QString(); }
    // Whether a new ring of this pigeon takes its links along: a shared ring keeps them for the
    // pigeon that keeps it, and an empty ring has none.
    bool carriesLinks() const { return ownsLinks && !shared; }
};
// The pigeon of the row; nothing when the row no longer holds the pigeon the list showed.
std::optional<RegisterPigeon> registerPigeon(db::Database& database, const ShownRow& shown);

}  // namespace common
