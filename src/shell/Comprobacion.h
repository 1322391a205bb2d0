#pragma once
// The window start-up shows while it checks the main database at length (its indexes rebuilt
// for a file changed by another program, an older loft's rings stored without their blanks):
// the loft is being checked, and how far the check has gone.

#include "platform/ui/form.h"

class QLabel;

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

    // The start's long checks (an index rebuild, the rings stored without their blanks), each
    // telling how far it has gone: the window shows at the first word of progress, so a check
    // with nothing to do shows nothing, and it closes with this object, however the checks end.
    class WhileChecking {
    public:
        explicit WhileChecking(QWidget* owner) : m_owner(owner) {}
        ~WhileChecking();
        WhileChecking(const WhileChecking&) = delete;
        WhileChecking& operator=(const WhileChecking&) = delete;
        void avance(long long done, long long total);

    private:
        QWidget* m_owner;
        Comprobacion* m_window = nullptr;
    };

private:
    void avance(long long done, long long total);

    QLabel* Label1 = nullptr;                 // what is being done
    ui::ProgressBar* ProgressBar1 = nullptr;  // how far the check has gone
};
