#pragma once

#include <QString>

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
    QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& start) override;
};

} // namespace tavo
