/*
 * Builds the three-page configuration dialog and carries the settings between the host and the
 * controls. Each show the program asks for turns the host's settings into a ConfigChoices and
 * spreads it over the controls; "Ok" gathers the controls into a new ConfigChoices and has it
 * applied. In between, edits live in the controls alone, so cancelling needs no undo: the next
 * show overwrites them. attach() has to come before the first show, or there are no settings to
 * fill the pages from.
 */
#include "forms/configuration_window.h"
#include "ui/named_widget.h"

#include "shell/config_host.h"
#include "shell/configuration.h"
#include "help/help_system.h"
#include "ui/centre_on_screen.h"
#include "ui/dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace tavo;

namespace {

QString fromPath(const std::string& path)
{
    // Reads the bytes as UTF-8, the counterpart of toStdString() in chosen(), so a path comes back
    // unchanged from a trip through its edit. Failure messages are converted here too.
    return QString::fromStdString(path);
}

} // namespace

TConfigForm::TConfigForm(QWidget* parent)
    : QDialog(parent,
        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint)
{
    setObjectName("ConfigForm");
    setWindowTitle(tr("Configuration"));
    setModal(true);

    PageControl = named(new QTabWidget(this), "PageControl");
    PageControl->setAccessibleName(tr("Configuration pages"));
    // The pages add themselves to PageControl, so it must exist by now, and the order of these
    // calls is the order of the tabs.
    buildStartupPage();
    buildSettingsPage();
    buildMoreSettingsPage();

    OkButton = named(new QPushButton(tr("&Ok"), this), "OkButton");
    // Enter presses "Ok" unless another auto-default button has the focus. "Cancel" is one; the
    // "Browse..." buttons have that turned off.
    OkButton->setDefault(true);
    OkButton->setToolTip(tr("Save configuration and close"));
    OkButton->setStatusTip(OkButton->toolTip());
    CancelButton = named(new QPushButton(tr("&Cancel"), this), "CancelButton");
    CancelButton->setToolTip(tr("Cancel changes and close"));
    CancelButton->setStatusTip(CancelButton->toolTip());
    connect(OkButton, &QPushButton::clicked, this, &TConfigForm::OkButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &TConfigForm::CancelButtonClick);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(PageControl);
    layout->addLayout(buttons);
    // The dialog takes the size its contents ask for and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Has to come last, as it goes through the pointers to controls made on all three pages and to
    // both buttons.
    setHelpContexts();
}

void TConfigForm::buildStartupPage()
{
    // Made without a parent: addTab() hands the page to the tab widget, which then owns it.
    StartupPage = named(new QWidget, "StartupPage");
    PageControl->addTab(StartupPage, tr("St&artup"));

    StartupDirGroupBox = named(new QGroupBox(tr("&Location of list files"), StartupPage), "StartupDirGroupBox");
    Config_DefStartupDir = named(new QLineEdit(StartupDirGroupBox), "Config_DefStartupDir");
    Config_DefStartupDir->setMinimumWidth(260);
    BrowseButton1 = named(new QPushButton(tr("&Browse..."), StartupDirGroupBox), "BrowseButton1");
    // Push buttons in a dialog are auto-default, so with the focus here Enter would open the
    // chooser instead of pressing "Ok".
    BrowseButton1->setAutoDefault(false);
    auto* dirRow = new QHBoxLayout(StartupDirGroupBox);
    dirRow->addWidget(Config_DefStartupDir);
    dirRow->addWidget(BrowseButton1);
    connect(BrowseButton1, &QPushButton::clicked, this, &TConfigForm::BrowseButton1Click);

    StartupListGroupBox = named(new QGroupBox(tr("List to load on startup"), StartupPage), "StartupListGroupBox");
    Config_DefStartupNone = named(new QRadioButton(tr("&None"), StartupListGroupBox), "Config_DefStartupNone");
    Config_DefStartupLast = named(new QRadioButton(tr("Last o&pened list"), StartupListGroupBox), "Config_DefStartupLast");
    Config_DefStartupCustom = named(new QRadioButton(tr("C&ustom"), StartupListGroupBox), "Config_DefStartupCustom");
    Config_DefStartupList = named(new QLineEdit(StartupListGroupBox), "Config_DefStartupList");
    // The edit and its button start disabled and are enabled when "Custom" becomes checked,
    // whether by the user or by showChoices().
    Config_DefStartupList->setEnabled(false);
    BrowseButton2 = named(new QPushButton(tr("B&rowse..."), StartupListGroupBox), "BrowseButton2");
    BrowseButton2->setAutoDefault(false);
    BrowseButton2->setEnabled(false);
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(Config_DefStartupList);
    listRow->addWidget(BrowseButton2);
    auto* listBox = new QVBoxLayout(StartupListGroupBox);
    listBox->addWidget(Config_DefStartupNone);
    listBox->addWidget(Config_DefStartupLast);
    listBox->addWidget(Config_DefStartupCustom);
    listBox->addLayout(listRow);
    // The three share their group box, so choosing one clears the others.
    for (QRadioButton* none : { Config_DefStartupNone, Config_DefStartupLast })
        connect(none, &QRadioButton::toggled, this, [this](bool on) {
            // toggled() also reports the button that loses the choice, so only the one switched on
            // acts. Going from "None" to "Last opened list" gives two signals and one call. Unlike
            // clicked(), it fires for setChecked() too, which showChoices() depends on to set the
            // enabled state.
            if (on)
                Config_DefStartupNoneClick();
        });
    connect(Config_DefStartupCustom, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Config_DefStartupCustomClick();
    });
    connect(BrowseButton2, &QPushButton::clicked, this, &TConfigForm::BrowseButton2Click);

    auto* page = new QVBoxLayout(StartupPage);
    page->addWidget(StartupDirGroupBox);
    page->addWidget(StartupListGroupBox);
    page->addStretch();
}

void TConfigForm::buildSettingsPage()
{
    SettingsPage = named(new QWidget, "SettingsPage");
    PageControl->addTab(SettingsPage, tr("Se&ttings"));

    GeneralGroupBox = named(new QGroupBox(tr("General settings"), SettingsPage), "GeneralGroupBox");
    Config_AskExit = named(new QCheckBox(tr("Confirm program e&xit"), GeneralGroupBox), "Config_AskExit");
    Config_ShowPrintDialog = named(new QCheckBox(tr("&Display printer setup dialog before printing"), GeneralGroupBox),
        "Config_ShowPrintDialog");
    auto* general = new QVBoxLayout(GeneralGroupBox);
    general->addWidget(Config_AskExit);
    general->addWidget(Config_ShowPrintDialog);

    AdvancedGroupBox = named(new QGroupBox(tr("Advanced settings"), SettingsPage), "AdvancedGroupBox");
    Config_DontUseIndexFile = named(new QCheckBox(tr("Don't cr&eate/update indexfiles"), AdvancedGroupBox),
        "Config_DontUseIndexFile");
    auto* advanced = new QVBoxLayout(AdvancedGroupBox);
    advanced->addWidget(Config_DontUseIndexFile);

    auto* page = new QVBoxLayout(SettingsPage);
    page->addWidget(GeneralGroupBox);
    page->addWidget(AdvancedGroupBox);
    page->addStretch();
}

void TConfigForm::buildMoreSettingsPage()
{
    MoreSettingsPage = named(new QWidget, "MoreSettingsPage");
    PageControl->addTab(MoreSettingsPage, tr("&More Settings"));

    TopicViewingGroupBox = named(new QGroupBox(tr("Topic viewing"), MoreSettingsPage), "TopicViewingGroupBox");
    Config_TopicFormatting = named(new QCheckBox(tr("Topic text &formatting"), TopicViewingGroupBox), "Config_TopicFormatting");
    Config_SingleClickView = named(new QCheckBox(tr("&Single click = view topic"), TopicViewingGroupBox),
        "Config_SingleClickView");
    Config_DoubleClickZoom = named(new QCheckBox(tr("Double clic&k = zoom topic"), TopicViewingGroupBox),
        "Config_DoubleClickZoom");
    Config_AutoFirstTopicLoad = named(new QCheckBox(tr("Load first topic of list/category automat&ically"), TopicViewingGroupBox),
        "Config_AutoFirstTopicLoad");
    FontSizeLabel = named(new QLabel(tr("Font si&ze"), TopicViewingGroupBox), "FontSizeLabel");
    Config_FontSize = named(new QComboBox(TopicViewingGroupBox), "Config_FontSize");
    // One item per size without gaps, so an item's index is its size minus kMinFontSize.
    // showChoices() and chosen() both convert by that rule; adding, leaving out or reordering
    // items would break them.
    for (int size = kMinFontSize; size <= kMaxFontSize; ++size)
        Config_FontSize->addItem(QString::number(size));
    // The label cannot take the focus itself; its shortcut letter moves to the combo box through
    // this link.
    FontSizeLabel->setBuddy(Config_FontSize);
    Config_FontSize->setAccessibleName(tr("Font size"));
    auto* fontRow = new QHBoxLayout;
    fontRow->addWidget(FontSizeLabel);
    fontRow->addWidget(Config_FontSize);
    fontRow->addStretch();
    auto* viewing = new QVBoxLayout(TopicViewingGroupBox);
    for (QCheckBox* box : { Config_TopicFormatting, Config_SingleClickView, Config_DoubleClickZoom, Config_AutoFirstTopicLoad })
        viewing->addWidget(box);
    viewing->addLayout(fontRow);

    CodePageGroupBox = named(new QGroupBox(tr("Character set of the lists"), MoreSettingsPage), "CodePageGroupBox");
    // Radio buttons exclude each other within one parent, so this pair is independent of the
    // startup choice on the first page.
    Config_CodePageDos = named(new QRadioButton(tr("DOS (code pa&ge 437)"), CodePageGroupBox), "Config_CodePageDos");
    Config_CodePageWindows = named(new QRadioButton(tr("&Windows (1252)"), CodePageGroupBox), "Config_CodePageWindows");
    auto* codePages = new QVBoxLayout(CodePageGroupBox);
    codePages->addWidget(Config_CodePageDos);
    codePages->addWidget(Config_CodePageWindows);

    auto* page = new QVBoxLayout(MoreSettingsPage);
    page->addWidget(TopicViewingGroupBox);
    page->addWidget(CodePageGroupBox);
    page->addStretch();
}

void TConfigForm::setHelpContexts()
{
    // The edits and "Browse..." buttons answer with their group's help.
    const std::pair<QWidget*, int> contexts[] = {
        { StartupDirGroupBox, kHelpListLocation },
        { StartupListGroupBox, kHelpStartupList },
        { Config_DefStartupNone, kHelpStartupList },
        { Config_DefStartupLast, kHelpStartupList },
        { Config_DefStartupCustom, kHelpStartupList },
        { Config_AskExit, kHelpAskExit },
        { Config_ShowPrintDialog, kHelpShowPrintDialog },
        { Config_DontUseIndexFile, kHelpDontUseIndexFile },
        { Config_TopicFormatting, kHelpTopicFormatting },
        { Config_SingleClickView, kHelpSingleClickView },
        { Config_DoubleClickZoom, kHelpDoubleClickZoom },
        { Config_AutoFirstTopicLoad, kHelpAutoFirstTopicLoad },
        { OkButton, kHelpOkButton },
        { CancelButton, kHelpCancelButton },
        { Config_FontSize, kHelpFontSize },
        { CodePageGroupBox, kHelpCodePage },
        { Config_CodePageDos, kHelpCodePage },
        { Config_CodePageWindows, kHelpCodePage },
    };
    // A new control with a help topic of its own needs an entry in the table above; nothing else
    // in this dialog assigns one.
    for (const auto& [widget, context] : contexts)
        HelpSystem::setHelpContext(widget, context);
}

// Keeps pointers to what it is given, so the host, the dialogs and the help must outlive the
// dialog's use. The help may be null, in which case no context help is installed; the other two
// are references and are required.
void TConfigForm::attach(ConfigHost& host, Dialogs& dialogs, HelpSystem* help)
{
    m_host = &host;
    m_dialogs = &dialogs;
    m_help = help;
    // Runs after the pointers are stored, because FormCreate() uses m_host without checking it.
    FormCreate();
}

void TConfigForm::FormCreate()
{
    // Changing a window flag hides a window that is already up, so this belongs here, before the
    // first show. The "?" button goes away when there is no help to answer it.
    if (!m_host->helpAvailable())
        setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Passed as a function rather than a value, so the host is asked again at each call and not
    // just once at attach time.
    if (m_help)
        m_help->installContextHelp(this, [this] { return FormHelp(); });
}

// False as long as no host is attached, so it can be called at any time.
bool TConfigForm::FormHelp() const
{
    return m_host && m_host->helpAvailable();
}

void TConfigForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, as when a minimised window is restored.
    // Running FormShow() for them would refill the controls and throw away edits not yet stored.
    if (!event->spontaneous())
        FormShow();
}

void TConfigForm::FormShow()
{
    centreOnScreen(*this);
    // The same dialog object is shown again and again, so the page and the focus left over from
    // last time are reset.
    PageControl->setCurrentWidget(StartupPage);
    OkButton->setFocus();
    if (m_host)
        showChoices(choicesFromSettings(m_host->settings()));
}

// Puts every field of the choices into its control, leaving nothing behind from an earlier,
// cancelled visit. chosen() is its inverse, so a new setting has to be added to both.
void TConfigForm::showChoices(const ConfigChoices& c)
{
    Config_DefStartupDir->setText(fromPath(c.startupDir));
    // Cleared first because only the "Custom" case writes it; otherwise a path typed and then
    // cancelled would reappear beside "None" or "Last opened list".
    Config_DefStartupList->clear();
    // Checking one button unchecks the others, and its toggled() handler enables or disables the
    // file edit. If the user picked "Custom" and cancelled while the setting is LastOpened,
    // checking "Last opened list" here also disables the edit again. A button that is already
    // checked sends no signal, but then the edit is already in the right state.
    switch (c.startupList) {
    case ConfigChoices::StartupList::LastOpened: Config_DefStartupLast->setChecked(true); break;
    case ConfigChoices::StartupList::Custom:
        Config_DefStartupCustom->setChecked(true);
        Config_DefStartupList->setText(fromPath(c.startupListFile));
        break;
    case ConfigChoices::StartupList::None: Config_DefStartupNone->setChecked(true); break;
    }
    Config_AskExit->setChecked(c.askexit);
    Config_ShowPrintDialog->setChecked(c.showprintdialog);
    Config_SingleClickView->setChecked(c.singleclickview);
    Config_DoubleClickZoom->setChecked(c.doubleclickzoom);
    Config_TopicFormatting->setChecked(c.topicformatting);
    Config_AutoFirstTopicLoad->setChecked(c.autofirsttopicload);
    Config_DontUseIndexFile->setChecked(c.dontuseindexfile);
    // A size of kMinFontSize + 3 selects index 3. With no size in the choices, -1 leaves the box
    // without a selection, which chosen() turns back into no size.
    Config_FontSize->setCurrentIndex(c.fontSize ? *c.fontSize - kMinFontSize : -1);
    (c.codePage == CodePage::Windows1252 ? Config_CodePageWindows : Config_CodePageDos)->setChecked(true);
}

ConfigChoices TConfigForm::chosen() const
{
    ConfigChoices c;
    c.startupDir = Config_DefStartupDir->text().toStdString();
    // "None" is also the answer when no button is checked, as in a dialog that has not been
    // filled.
    c.startupList = Config_DefStartupLast->isChecked() ? ConfigChoices::StartupList::LastOpened
        : Config_DefStartupCustom->isChecked()         ? ConfigChoices::StartupList::Custom
                                                       : ConfigChoices::StartupList::None;
    // Taken whichever button is checked. Switching away from "Custom" disables the edit but keeps
    // its text, so a file name can accompany None or LastOpened; startupList tells whether it
    // counts.
    c.startupListFile = Config_DefStartupList->text().toStdString();
    c.askexit = Config_AskExit->isChecked();
    c.showprintdialog = Config_ShowPrintDialog->isChecked();
    c.singleclickview = Config_SingleClickView->isChecked();
    c.doubleclickzoom = Config_DoubleClickZoom->isChecked();
    c.topicformatting = Config_TopicFormatting->isChecked();
    c.autofirsttopicload = Config_AutoFirstTopicLoad->isChecked();
    c.dontuseindexfile = Config_DontUseIndexFile->isChecked();
    // Without a selection the index is -1; adding kMinFontSize to that would give a size below the
    // smallest, so fontSize stays unset instead.
    if (Config_FontSize->currentIndex() >= 0)
        c.fontSize = Config_FontSize->currentIndex() + kMinFontSize;
    c.codePage = Config_CodePageWindows->isChecked() ? CodePage::Windows1252 : CodePage::Dos437;
    return c;
}

// Serves both "None" and "Last opened list". The text stays in the edit, so going back to "Custom"
// brings the path back.
void TConfigForm::Config_DefStartupNoneClick()
{
    Config_DefStartupList->setEnabled(false);
    BrowseButton2->setEnabled(false);
}

void TConfigForm::Config_DefStartupCustomClick()
{
    Config_DefStartupList->setEnabled(true);
    BrowseButton2->setEnabled(true);
}

void TConfigForm::BrowseButton1Click()
{
    if (!m_dialogs)
        return;
    // The dialog's own controls wait while the chooser runs; disabling the
    // dialog itself would disable the chooser too.
    for (QWidget* part :
        { static_cast<QWidget*>(PageControl), static_cast<QWidget*>(OkButton), static_cast<QWidget*>(CancelButton) })
        part->setEnabled(false);
    // Returns once the chooser is closed. An empty result leaves the folder in the edit as it was.
    const QString folder = m_dialogs->getExistingDirectory(this, tr("Select default list location..."), QString());
    if (!folder.isEmpty())
        Config_DefStartupDir->setText(folder);
    // Runs for a chosen folder and for an empty result alike, or the dialog would stay locked.
    // Enabling PageControl does not enable the startup file edit if that was disabled on its own
    // account: Qt keeps an explicit disable apart from one inherited from a parent.
    for (QWidget* part :
        { static_cast<QWidget*>(PageControl), static_cast<QWidget*>(OkButton), static_cast<QWidget*>(CancelButton) })
        part->setEnabled(true);
}

// The button is enabled only while "Custom" is chosen, so the file always lands in an edit that is
// in use.
void TConfigForm::BrowseButton2Click()
{
    if (!m_dialogs)
        return;
    const QString file = m_dialogs->getOpenFileName(this, tr("Open list"), tr("List files (*.lst)|*.lst"));
    if (!file.isEmpty())
        Config_DefStartupList->setText(file);
}

void TConfigForm::OkButtonClick()
{
    if (m_host) {
        // A result means failure and carries the text to show. The dialog then stays open with the
        // entries as they are, so the user can correct them or cancel.
        if (const auto failure = applyConfiguration(chosen(), *m_host)) {
            if (m_dialogs)
                m_dialogs->showMessage(this, Dialogs::MessageKind::Error, QApplication::applicationName(), fromPath(*failure));
            return;
        }
    }
    accept();
}

void TConfigForm::CancelButtonClick()
{
    // Escape and the title bar's close button end in reject() as well, so all three ways out leave
    // the host's settings alone.
    reject();
}
