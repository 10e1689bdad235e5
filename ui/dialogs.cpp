/*
 * Shows the program's modal messages, questions and file, folder and print dialogs with Qt's
 * widgets. Each call builds its dialog on the stack, runs it to the end and returns the answer,
 * with an empty string or false for a cancel. Filters arrive as text parted by '|' and are
 * rewritten into Qt's name filters, matching either case. The base class's versions of the save
 * and print dialogs answer as if cancelled.
 */
#include "ui/dialogs.h"

#include "ui/centre_on_screen.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace tavo {

namespace {

// "*.lst" -> "*.[lL][sS][tT]": list files come in any case on Linux.
QString caseInsensitivePattern(const QString& pattern)
{
    // Only letters become a bracket pair; stars, dots, digits and blanks pass through unchanged.
    QString out;
    for (QChar ch : pattern) {
        if (ch.isLetter())
            out += QStringLiteral("[%1%2]").arg(ch.toLower(), ch.toUpper());
        else
            out += ch;
    }
    return out;
}

// A message box is centred on the screen, not placed over its parent.
class CentredMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        // Sized by now, and not yet on the screen.
        QMessageBox::showEvent(event);
        // Done after the base class has handled the event, as centring needs the box's final size.
        centreOnScreen(*this);
    }
};

} // namespace

void QtDialogs::showMessage(QWidget* parent, MessageKind kind, const QString& caption, const QString& text)
{
    CentredMessageBox box(parent);
    box.setIcon(kind == MessageKind::Information ? QMessageBox::Information
            : kind == MessageKind::Warning       ? QMessageBox::Warning
                                                 : QMessageBox::Critical);
    box.setWindowTitle(caption);
    // Without this Qt would guess the format, and a text that looks like markup would be rendered
    // instead of shown as it stands.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

bool QtDialogs::askYesNo(QWidget* parent, const QString& caption, const QString& text)
{
    CentredMessageBox box(parent);
    box.setIcon(QMessageBox::Question);
    box.setWindowTitle(caption);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    // Only Yes counts as consent; closing the box gives the escape button, No.
    return box.exec() == QMessageBox::Yes;
}

QString QtDialogs::getOpenFileName(QWidget* parent, const QString& caption, const QString& filter)
{
    // The filter is split at '|': "Lists|*.lst" gives the description "Lists" and the pattern
    // "*.lst".
    QString description = filter.section('|', 0, 0);
    QString pattern = filter.section('|', 1, 1);
    QFileDialog dialog(parent, caption);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilter(QStringLiteral("%1 (%2)").arg(description, caseInsensitivePattern(pattern)));
    // The selection is checked as well, because constFirst must not be called on an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString Dialogs::getSaveFileName(QWidget*, const QString&, const QString&, const QString&)
{
    return {};
}

bool Dialogs::runPrintDialog(QWidget*, QPrinter&)
{
    return false;
}

QString QtDialogs::getSaveFileName(QWidget* parent, const QString& caption, const QString& filters, const QString& fileName)
{
    const QStringList parts = filters.split('|');
    QStringList nameFilters;
    // Steps through the parts in pairs: "Text|*.txt|All|*.*" gives "Text (*.[tT][xX][tT])" and
    // "All (*)". A last part without a partner is left out.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // "*.*" means every file, also one without a dot.
        const QString pattern = parts[i + 1] == QLatin1String("*.*") ? QStringLiteral("*") : parts[i + 1];
        nameFilters << QStringLiteral("%1 (%2)").arg(parts[i], caseInsensitivePattern(pattern));
    }
    QFileDialog dialog(parent, caption);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    // The caller asks, as it alone knows where a link leads and what is a list.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilters(nameFilters);
    const QFileInfo offered(fileName);
    // A bare name has no folder of its own, and absolutePath would answer with the current
    // directory; so the dialog's folder is set only when the name holds a slash.
    if (fileName.contains('/'))
        dialog.setDirectory(offered.absolutePath());
    dialog.selectFile(offered.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

bool QtDialogs::runPrintDialog(QWidget* parent, QPrinter& printer)
{
    // The dialog works on the caller's printer, so accepted settings are there when this returns.
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

QString QtDialogs::getExistingDirectory(QWidget* parent, const QString& caption, const QString& start)
{
    return QFileDialog::getExistingDirectory(parent, caption, start);
}

} // namespace tavo
