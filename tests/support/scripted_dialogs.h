#pragma once

#include "ui/dialogs.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

// Stands in for every modal dialog: records what the program showed or asked,
// and answers questions and file choices from queues filled by the test.
class ScriptedDialogs : public tavo::Dialogs {
public:
    enum class Kind { Information, Warning, Error, Question, OpenFile, SaveFile, Print, Directory };

    struct Call {
        Kind kind;
        QString caption;
        QString text; // the message, the question, the file filter, or the folder to start at
        bool parentVisible;
    };

    QList<Call> calls;
    QList<bool> yesNoAnswers;     // an empty queue answers No
    QStringList openFileAnswers;  // an empty queue cancels
    QStringList saveFileAnswers;  // an empty queue cancels
    QStringList offeredFileNames; // the name each save dialog offered, without its folder
    QStringList offeredFolders;   // the folder it was offered in, empty for none
    QList<bool> printAnswers;     // an empty queue cancels
    // What an accepted print dialog chooses, for example a PDF file as the printer.
    std::function<void(QPrinter&)> printChoice;
    QStringList directoryAnswers; // an empty queue cancels
    // Runs while a message is shown, to look at the windows behind it.
    std::function<void(const Call&)> whileShowingMessage;

    void showMessage(QWidget* parent, MessageKind kind, const QString& caption, const QString& text) override
    {
        const Kind k = kind == MessageKind::Information ? Kind::Information
            : kind == MessageKind::Warning              ? Kind::Warning
                                                        : Kind::Error;
        calls.append({ k, caption, text, parent && parent->isVisible() });
        if (whileShowingMessage)
            whileShowingMessage(calls.last());
    }

    bool askYesNo(QWidget* parent, const QString& caption, const QString& text) override
    {
        calls.append({ Kind::Question, caption, text, parent && parent->isVisible() });
        return yesNoAnswers.isEmpty() ? false : yesNoAnswers.takeFirst();
    }

    QString getOpenFileName(QWidget* parent, const QString& caption, const QString& filter) override
    {
        calls.append({ Kind::OpenFile, caption, filter, parent && parent->isVisible() });
        return openFileAnswers.isEmpty() ? QString() : openFileAnswers.takeFirst();
    }

    QString getSaveFileName(QWidget* parent, const QString& caption, const QString& filters, const QString& fileName) override
    {
        calls.append({ Kind::SaveFile, caption, filters, parent && parent->isVisible() });
        const qsizetype slash = fileName.lastIndexOf('/');
        offeredFileNames.append(fileName.mid(slash + 1));
        offeredFolders.append(slash < 0 ? QString() : fileName.left(slash));
        return saveFileAnswers.isEmpty() ? QString() : saveFileAnswers.takeFirst();
    }

    bool runPrintDialog(QWidget* parent, QPrinter& printer) override
    {
        calls.append({ Kind::Print, QString(), QString(), parent && parent->isVisible() });
        const bool accepted = printAnswers.isEmpty() ? false : printAnswers.takeFirst();
        if (accepted && printChoice)
            printChoice(printer);
        return accepted;
    }

    QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& start) override
    {
        calls.append({ Kind::Directory, caption, start, parent && parent->isVisible() });
        return directoryAnswers.isEmpty() ? QString() : directoryAnswers.takeFirst();
    }

    // "kind|caption|text" per call, for readable comparisons.
    QStringList shown() const
    {
        static const char* const names[] = { "Information", "Warning", "Error", "Question", "OpenFile", "SaveFile", "Print",
            "Directory" };
        QStringList out;
        for (const Call& c : calls)
            out << QStringLiteral("%1|%2|%3").arg(names[int(c.kind)], c.caption, c.text);
        return out;
    }

    void clear() { calls.clear(); }
};
