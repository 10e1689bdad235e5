#pragma once

#include "ui/dialogs.h"

#include <cstdio>

namespace tavo::bench {

// The main window's dialogs for a benchmark: messages go to standard error,
// questions are answered yes, file choices cancelled.
class SilentDialogs : public Dialogs {
public:
    void showMessage(QWidget*, MessageKind, const QString& caption, const QString& text) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
    }
    bool askYesNo(QWidget*, const QString&, const QString&) override { return true; }
    QString getOpenFileName(QWidget*, const QString&, const QString&) override { return {}; }
};

} // namespace tavo::bench
