#pragma once

#include <QString>

class QPrinter;
class QWidget;

namespace tavo {

// Every modal question and message goes through here, so that the windows
// can be driven end to end in tests with a scripted double.
class Dialogs {
public:
    enum class MessageKind { Information, Warning, Error };

    virtual ~Dialogs() = default;

    // Text is always shown as plain text.
    virtual void showMessage(QWidget* parent, MessageKind kind, const QString& caption, const QString& text) = 0;
    // A Yes/No question; Yes is the default, Escape answers No.
    virtual bool askYesNo(QWidget* parent, const QString& caption, const QString& text) = 0;
    // An existing file; empty when cancelled. `filter` is "Description|pattern".
    virtual QString getOpenFileName(QWidget* parent, const QString& caption, const QString& filter) = 0;
    // The two below answer "cancelled" unless overridden, so that doubles
    // written before them keep building.
    // A file to write; empty when cancelled. `filters` are "Description|pattern"
    // pairs joined by '|', the first one chosen; `fileName` is offered in the
    // folder it names, and without one the dialog opens where the last one of
    // the run was left, at first in the current directory. Does not ask
    // before an existing file is replaced: the caller does.
    virtual QString getSaveFileName(QWidget* parent, const QString& caption, const QString& filters, const QString& fileName);
    // The print dialog for `printer`, which takes the user's choices; true when accepted.
    virtual bool runPrintDialog(QWidget* parent, QPrinter& printer);
    // An existing folder, starting at `start` (empty: the dialog's own choice); empty when cancelled.
    // Doubles that never offer a folder need not answer it.
    virtual QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& start)
    {
        (void)parent, (void)caption, (void)start;
        return {};
    }
};

// The real Qt dialogs.
class QtDialogs : public Dialogs {
public:
    void showMessage(QWidget* parent, MessageKind kind, const QString& caption, const QString& text) override;
    bool askYesNo(QWidget* parent, const QString& caption, const QString& text) override;
    QString getOpenFileName(QWidget* parent, const QString& caption, const QString& filter) override;
    QString getSaveFileName(QWidget* parent, const QString& caption, const QString& filters, const QString& fileName) override;
    bool runPrintDialog(QWidget* parent, QPrinter& printer) override;
    QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& start) override;
};

} // namespace tavo
