#pragma once

#include "find/find_search.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace tavo {
class FindHost;
}

// The find dialog. Shown modally; closing it only hides it. It owns the
// search state; the main window reaches it through `FindHost`.
class TFindForm : public QDialog {
    Q_OBJECT
public:
    explicit TFindForm(QWidget* parent = nullptr);

    void setHost(tavo::FindHost* host) { m_host = host; }

    // One search with the dialog's values from the remembered start; the
    // dialog is not shown. "Search again" runs this, "Search previous"
    // backwards.
    void RunSearch(tavo::FindSearch::Direction direction = tavo::FindSearch::Direction::Forward);

    QString findText() const;
    tavo::FindRequest request() const;
    int searchStart() const { return m_search.searchStart(); }

    bool findHitMarker() const { return m_search.findHitMarker(); }
    void clearFindHitMarker() { m_search.clearFindHitMarker(m_host); }

    void FindButtonClick();
    void CloseButtonClick();
    void FormCreate();
    void FormShow();
    void FormClose();
    void FormHelp();

    void done(int result) override;

signals:
    // F1 in the dialog; the receiver decides whether help is available.
    void helpRequested();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QComboBox* FindTextEdit;
    QCheckBox* FindMatchCase;
    QCheckBox* FindWholeWords;
    QComboBox* SearchInComboBox;
    QPushButton* FindButton;
    QPushButton* CloseButton;

    tavo::FindHost* m_host = nullptr;
    tavo::FindSearch m_search;

    bool RestoreOnClose = false;
    QString SavedFindText;
    int SavedSearchIn = 0;
    bool SavedMatchCase = false;
    bool SavedWholeWords = false;
};
