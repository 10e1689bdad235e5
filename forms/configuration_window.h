#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace tavo {
class ConfigHost;
class Dialogs;
class HelpSystem;
struct ConfigChoices;
} // namespace tavo

// The configuration dialog: filled from the settings each time it is shown,
// written back only by "Ok". Shown modally; closing it only hides it.
class TConfigForm : public QDialog {
    Q_OBJECT
public:
    explicit TConfigForm(QWidget* parent = nullptr);

    // Binds the dialog to the main window, its dialogs and its help; until
    // then "Ok" stores nothing. Runs FormCreate.
    void attach(tavo::ConfigHost& host, tavo::Dialogs& dialogs, tavo::HelpSystem* help);

    // The control pointers have no initialiser, unlike the private pointers below, so each must be
    // assigned before it is read.
    QTabWidget* PageControl;
    QWidget* StartupPage;
    QWidget* SettingsPage;
    QWidget* MoreSettingsPage;
    QGroupBox* StartupDirGroupBox;
    QLineEdit* Config_DefStartupDir;
    QPushButton* BrowseButton1;
    QGroupBox* StartupListGroupBox;
    QRadioButton* Config_DefStartupNone;
    QRadioButton* Config_DefStartupLast;
    QRadioButton* Config_DefStartupCustom;
    QLineEdit* Config_DefStartupList;
    QPushButton* BrowseButton2;
    QGroupBox* GeneralGroupBox;
    QCheckBox* Config_AskExit;
    QCheckBox* Config_ShowPrintDialog;
    QGroupBox* AdvancedGroupBox;
    QCheckBox* Config_DontUseIndexFile;
    QGroupBox* TopicViewingGroupBox;
    QCheckBox* Config_TopicFormatting;
    QCheckBox* Config_SingleClickView;
    QCheckBox* Config_DoubleClickZoom;
    QCheckBox* Config_AutoFirstTopicLoad;
    QLabel* FontSizeLabel;
    QComboBox* Config_FontSize;
    QGroupBox* CodePageGroupBox;
    QRadioButton* Config_CodePageDos;
    QRadioButton* Config_CodePageWindows;
    QPushButton* OkButton;
    QPushButton* CancelButton;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildStartupPage();
    void buildSettingsPage();
    void buildMoreSettingsPage();
    void setHelpContexts();

    // These are ordinary members, not slots, so they can be connected by member pointer but not by
    // name through SLOT().
    void FormCreate();
    void FormShow();
    void Config_DefStartupNoneClick();
    void Config_DefStartupCustomClick();
    void BrowseButton1Click();
    void BrowseButton2Click();
    void OkButtonClick();
    void CancelButtonClick();
    bool FormHelp() const;

    void showChoices(const tavo::ConfigChoices& choices);
    tavo::ConfigChoices chosen() const;

    // Null until set; help comes to attach() as a pointer, so it can still be null afterwards.
    tavo::ConfigHost* m_host = nullptr;
    tavo::Dialogs* m_dialogs = nullptr;
    tavo::HelpSystem* m_help = nullptr;
};
