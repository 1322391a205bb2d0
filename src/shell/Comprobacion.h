#pragma once
// The window start-up shows while the main database's indexes are rebuilt (a file changed by
// another program): the loft is being checked, and how far the check has gone.

#include "platform/ui/form.h"

class QLabel;

namespace db {
class Database;
}
namespace ui {
class ProgressBar;
}

namespace shell {
// How far a check has gone, in thousandths: done of total, within 0..1000 whatever the two are
// (nothing to do is done).
int perMille(long long done, long long total);
}  // namespace shell

class Comprobacion : public ui::Form {
    Q_OBJECT

public:
    explicit Comprobacion(QWidget* parent = nullptr);

    // Shows the window, accepts the file (its rebuild telling the bar how far it has gone) and
    // closes the window, also when the rebuild fails. Throws db::Error.
    static void comprobar(db::Database& database, QWidget* owner);

private:
    void avance(long long done, long long total);

    QLabel* Label1 = nullptr;                 // what is being done
    ui::ProgressBar* ProgressBar1 = nullptr;  // how far the check has gone
};
