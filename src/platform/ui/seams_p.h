#pragma once
// The state behind the seams, shared by the layer's sources.

#include "platform/ui/testing.h"

#include <QQueue>

namespace ui::detail {

struct Seams {
    bool on = false;
    testing::Record record;
    QQueue<MsgResult> msgAnswers;
    std::function<MsgResult(const MsgBoxCall&)> msgHandler;
    QQueue<QString> openFileAnswers;
    bool startProgramOk = true;
    bool openDocumentOk = true;
};

Seams& seams();

}  // namespace ui::detail
