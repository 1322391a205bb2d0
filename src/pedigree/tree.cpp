/*
 * Reads a pigeon's four-generation tree from the palomas register. lookUp starts from the pigeon's
 * record, then the records of its two parents, then those of the four grandparents. Each record is
 * fetched by read, one query per ring. box and parentBox build each Box with its text together
 * with the ring and country it stands for. The great-grandparent loop reads the rings already
 * written into the grandparents' boxes, so it must run after them.
 */
#include "pedigree/tree.h"

#include "common/pigeons.h"
#include "common/ring.h"
#include "platform/db/database.h"

#include <vector>

namespace pedigree {

namespace {

// The fields of a pigeon the tree shows.
struct Record {
    QString ring, country, sex, strain, colour, fatherCountry, father, motherCountry, mother, observations;
};

// These columns are read by position into Record, so their order must match Record's fields.
const QString kColumns = QStringLiteral("panilla, pais, psexo, pestirpe, pcolor, paisp, ppadre, paism, pmadre, pobserv");

// The register's pigeon of the ring (common::registerRowSql), the one that owns its children;
// an empty ring is never found.
std::optional<Record> read(db::Database& database, const QString& ring)
{
    // The ring is bound as a parameter, and registerRowSql picks the single rowid it matches.
    db::Rows rows = database.query(QStringLiteral("select %1 from palomas where rowid = %2")
                                       .arg(kColumns, common::registerRowSql(QStringLiteral("?"))),
                                   {ring});
    if (!rows.next())
        return std::nullopt;
    return Record{rows.text(0), rows.text(1), rows.text(2), rows.text(3), rows.text(4),
                  rows.text(5), rows.text(6), rows.text(7), rows.text(8), rows.text(9)};
}

Box box(const QString& country, const QString& ring)
{
    // There is always one blank between the parts: an empty country with an empty ring gives " ".
    return {country + u' ' + ring, ring, country};
}

Box parentBox(const QString& country, const QString& ring)
{
    // Only whitespace is trimmed, never the dash. "ES" and "R" give "ES-R", "" and "R" give "-R",
    // and two empty values give "-".
    return {(country + u'-' + ring).trimmed(), ring, country};
}

}  // namespace

QString normaliseRing(const QString& typed)
{
    return common::formanilla(typed, common::RingVariant::Plain, common::EmptyBox::Keep);
}

std::optional<Tree> lookUp(db::Database& database, const QString& ring)
{
    const std::optional<Record> pigeon = read(database, ring);
    if (!pigeon)
        return std::nullopt;

    Tree tree;
    // The box shows the ring as given, trimmed, not the stored spelling the match found.
    tree.pigeon = box(pigeon->country, ring.trimmed());
    tree.sex = pigeon->sex;
    tree.strain = pigeon->strain;
    tree.colour = pigeon->colour;
    tree.observations = pigeon->observations;
    auto& b = tree.boxes;
    b[Father] = parentBox(pigeon->fatherCountry, pigeon->father);
    b[Mother] = parentBox(pigeon->motherCountry, pigeon->mother);

    // A parent not found leaves its two grandparent boxes as default Boxes with empty text and
    // ring.
    const std::optional<Record> father = read(database, pigeon->father);
    const std::optional<Record> mother = read(database, pigeon->mother);
    if (father) {
        tree.fatherStrain = father->strain;
        tree.fatherColour = father->colour;
        b[FathersFather] = box(father->fatherCountry, father->father);
        const std::optional<Record> own = read(database, father->mother);
        b[FathersMother] = box(own ? own->country : father->motherCountry, father->mother);
    }
    if (mother) {
        tree.motherStrain = mother->strain;
        tree.motherColour = mother->colour;
        const std::optional<Record> grandfather = read(database, mother->father);
        b[MothersFather] = box(grandfather ? grandfather->country : mother->fatherCountry, mother->father);
        const std::optional<Record> grandmother = read(database, mother->mother);
        b[MothersMother] = box(grandmother ? grandmother->country : mother->motherCountry, mother->mother);
    }

    // Each grandparent's parents, in the order of the boxes 6..13.
    const Position grandparents[4] = {FathersFather, FathersMother, MothersFather, MothersMother};
    // next starts at 6 and grows by 2. That maps FathersFather to 6 and 7, FathersMother to 8 and
    // 9, MothersFather to 10 and 11, and MothersMother to 12 and 13.
    int next = 6;
    for (Position g : grandparents) {
        // The box of a grandparent left empty has an empty ring, which read never finds, so its
        // pair becomes blanks.
        const std::optional<Record> record = read(database, b[g].ring);
        if (record) {
            b[size_t(next)] = box(record->fatherCountry, record->father);
            b[size_t(next + 1)] = box(record->motherCountry, record->mother);
        } else {
            // Both boxes get a single blank as text, with no ring or country.
            b[size_t(next)] = b[size_t(next + 1)] = Box{QStringLiteral(" "), {}, {}};
        }
        next += 2;
    }
    return tree;
}

}  // namespace pedigree
