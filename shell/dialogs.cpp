/*
 * Shows the application's modal messages, questions and file choosers through Qt. Each call blocks
 * until the user answers, and a cancelled chooser yields an empty string.
 */
#include "shell/dialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace tavo {

namespace {

// "*.lst" -> "*.[lL][sS][tT]": list files come in any case on Linux.
QString caseInsensitivePattern(const QString& pattern)
{
    QString out;
    // Non-letters such as '*' and '.' pass through unchanged, so the wildcards keep their meaning.
    for (QChar ch : pattern) {
        if (ch.isLetter())
            out += QStringLiteral("[%1%2]").arg(ch.toLower(), ch.toUpper());
        else
            out += ch;
    }
    return out;
}

} // namespace

void QtDialogs::showMessage(QWidget* parent, MessageKind kind, const QString& caption, const QString& text)
{
    QMessageBox box(parent);
    box.setIcon(kind == MessageKind::Information ? QMessageBox::Information
            : kind == MessageKind::Warning       ? QMessageBox::Warning
                                                 : QMessageBox::Critical);
    box.setWindowTitle(caption);
    // Without this, Qt may guess that text containing tags is rich text and render it as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

bool QtDialogs::askYesNo(QWidget* parent, const QString& caption, const QString& text)
{
    QMessageBox box(parent);
    box.setIcon(QMessageBox::Question);
    box.setWindowTitle(caption);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    // Escape or closing the box counts as No, so only an explicit Yes returns true.
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

QString QtDialogs::getOpenFileName(QWidget* parent, const QString& caption, const QString& filter)
{
    // "Lists|*.lst" splits into "Lists" and "*.lst", and becomes the name filter "Lists
    // (*.[lL][sS][tT])".
    QString description = filter.section('|', 0, 0);
    QString pattern = filter.section('|', 1, 1);
    QFileDialog dialog(parent, caption);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Keeps the bracketed pattern out of the filter list, leaving just the description to read.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilter(QStringLiteral("%1 (%2)").arg(description, caseInsensitivePattern(pattern)));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString QtDialogs::getExistingDirectory(QWidget* parent, const QString& caption, const QString& start)
{
    return QFileDialog::getExistingDirectory(parent, caption, start);
}

} // namespace tavo
