/*
 * Lays out the about box once, at fixed coordinates, and fills in its icon and version texts again
 * on every show the program asks for. The show event leads to FormShow, which centres the box and
 * has the three labels read from the resource m_resource points to. A resource set between two
 * shows therefore appears at the next one, and must live until then.
 */
#include "forms/about_window.h"

#include "shell/about_info.h"
#include "text/windows1252_qstring.h"
#include "ui/centre_on_screen.h"

#include <QApplication>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

using namespace tavo;

namespace {

// The version resource holds Windows Latin 1 text.
std::string bytesOf(const QString& text)
{
    return toWindows1252(text);
}

} // namespace

TAboutForm::TAboutForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_resource(&programVersionResource())
{
    setObjectName("AboutForm");
    setWindowTitle(tr("About"));
    setModal(true);
    setFixedSize(288, 120);

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setGeometry(8, 8, 48, 48);
    Panel1->setFrameShape(QFrame::Box);
    Panel1->setFrameShadow(QFrame::Plain);
    Panel1->setLineWidth(1);
    Panel1->setAutoFillBackground(true);
    QPalette background = Panel1->palette();
    background.setColor(QPalette::Window, QColor(71, 143, 143));
    Panel1->setPalette(background);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName("ProgramIcon");
    ProgramIcon->setAccessibleName(tr("Program icon"));
    // The frame is 48 wide with a line of 1, so 48 - 2 * 1 = 46 keeps the icon label off the
    // border.
    ProgramIcon->setGeometry(1, 1, 46, 46);
    ProgramIcon->setAlignment(Qt::AlignCenter);

    Title = new QLabel(tr("TAVO Viewer"), this);
    Title->setObjectName("Title");
    QFont bold = Title->font();
    bold.setBold(true);
    Title->setFont(bold);
    Title->move(68, 8);
    Title->adjustSize();

    // A rule along the bottom edge of its box, under the title.
    Bevel2 = new QFrame(this);
    Bevel2->setObjectName("Bevel2");
    Bevel2->setGeometry(68, 16, 209, 10);
    auto* rule = new QFrame(Bevel2);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setGeometry(0, 8, 209, 2);

    auto label = [this](const char* name, int top) {
        auto* text = new QLabel(this);
        text->setObjectName(name);
        // Resource text is shown literally, even if it happens to look like markup.
        text->setTextFormat(Qt::PlainText);
        text->move(68, top);
        return text;
    };
    Version = label("Version", 40);
    Copyright = label("Copyright", 56);
    Comments = label("Comments", 72);

    OkButton = new QPushButton(tr("&Ok"), this);
    OkButton->setObjectName("OkButton");
    OkButton->setGeometry(220, 88, 57, 23);
    OkButton->setDefault(true);
    connect(OkButton, &QPushButton::clicked, this, &TAboutForm::OkButtonClick);
}

void TAboutForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, as when a minimised window is restored; the
    // box then stays where the user put it.
    if (!event->spontaneous())
        FormShow();
}

void TAboutForm::FormShow()
{
    centreOnScreen(*this);
    ReadVersionInfo();
}

void TAboutForm::ReadVersionInfo()
{
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull())
        icon = QIcon(":/icons/tavoviewer.svg");
    ProgramIcon->setPixmap(icon.pixmap(32, 32));

    // The labels' present texts go in, so a field the reader leaves alone keeps what was shown.
    AboutLabels labels { bytesOf(Version->text()), bytesOf(Copyright->text()), bytesOf(Comments->text()) };
    // The qualifier is needed: inside the class the plain name finds the member without
    // parameters.
    tavo::ReadVersionInfo(*m_resource, labels);
    for (auto [shown, text] : { std::pair { Version, &labels.version }, std::pair { Copyright, &labels.copyright },
             std::pair { Comments, &labels.comments } }) {
        shown->setText(fromWindows1252(*text));
        // No layout manages these labels, so each must be resized to its new text or it would be
        // cut off.
        shown->adjustSize();
    }
}

void TAboutForm::OkButtonClick()
{
    accept();
}
