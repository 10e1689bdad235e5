#pragma once

#include "help/help_contexts.h"
#include "help/help_file.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QAction;
class QWidget;

namespace tavo {

class HelpWindow;

// The program's help: the help file read once, when help is first asked
// for, its topics shown in full in the help window or as pop-ups at a
// control. Without the file every request is dropped without a message.
class HelpSystem : public QObject {
    Q_OBJECT
public:
    // Notes whether `helpFilePath` exists; available() is fixed from then on.
    // The file is read by the first request that needs a topic.
    explicit HelpSystem(const QString& helpFilePath, QObject* parent = nullptr);
    ~HelpSystem() override;

    // The help file of this program: see helpFilePathFor.
    static QString defaultHelpFilePath();
    // The help file beside the program in `programDir`, or, for an installed
    // program, in its data folder; the one beside it when neither exists.
    static QString helpFilePathFor(const QString& programDir);

    bool available() const { return m_available; }
    // The help file's topics, read now unless they were before.
    const HelpFile& file();
    bool loaded() const { return m_loaded; }

    // A window's FormHelp: whether its help request goes on to the help file.
    bool FormHelp() const { return m_available; }

    // The Help menu as it drops down: "&Help index..." and its separator only with a help file.
    void updateHelpMenu(QAction* helpIndex, QAction* separator) const;
    // "&Help index...": topic 1000 in the help window.
    void showContents() { showTopic(kHelpContents); }
    // The full topic of `context` in the help window.
    void showTopic(int context);
    // The topic of `context` as a pop-up at `globalPos`.
    void showPopup(int context, const QPoint& globalPos, QWidget* owner);

    // Context help for the controls of `window`: F1 on a control, and a click
    // in What's This mode (the caption's help button, or Shift+F1 where the
    // window manager draws none), pops up the topic of the control's context
    // or of its nearest container's. `formHelp` is the window's FormHelp.
    void installContextHelp(QWidget* window, std::function<bool()> formHelp);

    static void setHelpContext(QWidget* widget, int context);
    // The context of `widget` or of its nearest container that has one; 0 for none.
    static int helpContext(const QWidget* widget);

    // The help window, once a full topic has been shown.
    HelpWindow* helpWindow() const { return m_window.get(); }

signals:
    // A topic reached the screen, as a pop-up or in full.
    void topicShown(int context, bool popup);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool askWindow(QWidget* widget) const;

    std::string m_path;
    bool m_available = false;
    bool m_loaded = false;
    HelpFile m_file;
    std::unique_ptr<HelpWindow> m_window; // a window of its own, beside the others
    std::vector<std::pair<QPointer<QWidget>, std::function<bool()>>> m_windows;
};

} // namespace tavo
