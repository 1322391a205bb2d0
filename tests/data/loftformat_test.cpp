// What both programs know of the main database: the layouts read from the schema agree with
// the database made from it, and a file is told by its layout.

#include "loftformat/loftformat.h"
#include "support/old_layout.h"
#include "support/program_folder.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(LoftFormat, LayoutsTellTheFilesApart)
{
    QTemporaryDir dir;
    auto shipped = testsupport::freshPalomar(dir.filePath("nueva.mdb"));
    QStringList tables;
    for (const loftformat::Table& t : loftformat::currentLayout()) {
        tables << t.name;
        EXPECT_EQ(t.columns, shipped->columns(t.name)) << t.name.toStdString();
    }
    EXPECT_EQ(tables.size(), 10);
    EXPECT_EQ(loftformat::layoutOf(*shipped), loftformat::Layout::Current);

    auto old = testsupport::makeOldLayout(dir.filePath("vieja.mdb"));
    EXPECT_EQ(loftformat::layoutOf(*old), loftformat::Layout::Earlier);

    // A table or a column short of its layout is neither.
    shipped->exec("alter table coldeta drop column clasifc");
    EXPECT_EQ(loftformat::firstMissing(*shipped, loftformat::currentLayout()), "coldeta.clasifc");
    EXPECT_EQ(loftformat::layoutOf(*shipped), loftformat::Layout::Unknown);
    old->exec("drop table Psuelta");
    EXPECT_EQ(loftformat::layoutOf(*old), loftformat::Layout::Unknown);
}

}  // namespace
