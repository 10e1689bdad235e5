/*
 * Answers help requests from the help file, either with a full topic in the help window or with a
 * pop-up at a control. The constructor only checks that the file exists; file() reads it on first
 * use, and the show methods go through it. Windows are registered with installContextHelp, after
 * which eventFilter sees the F1 and What's This events of their controls, looks up the nearest
 * context number and asks the window before it shows anything. Links followed in the help window
 * come back to showTopic.
 */
#include "help/help_system.h"

#include "platform/dir_entry.h"
#include "help/help_window.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QWhatsThis>
#include <QWidget>

namespace tavo {

namespace {

const char kContextProperty[] = "helpContext";

} // namespace

HelpSystem::HelpSystem(const QString& helpFilePath, QObject* parent)
    : QObject(parent)
{
    // Only whether it is there: a large or damaged help file must not
    // delay the main window.
    m_path = helpFilePath.toStdString();
    m_available = !m_path.empty() && fileExists(m_path);
}

// The flag is set even when there was nothing to read, so the load is tried at most once. The
// result stays in m_file, whose address the help window keeps.
const HelpFile& HelpSystem::file()
{
    if (!m_loaded && m_available)
        m_file = loadHelpFile(m_path);
    m_loaded = true;
    return m_file;
}

// Defined here, where HelpWindow is a complete type, because the unique_ptr member has to delete
// one.
HelpSystem::~HelpSystem() = default;

QString HelpSystem::defaultHelpFilePath()
{
    return helpFilePathFor(QCoreApplication::applicationDirPath());
}

QString HelpSystem::helpFilePathFor(const QString& programDir)
{
    const QString beside = programDir + '/' + kHelpFileName;
    const QString installed = QDir::cleanPath(programDir + '/' + TAVO_INSTALLED_HELP_DIR + '/' + kHelpFileName);
    // The installed path is chosen only when it exists and the one beside the program does not.
    if (!fileExists(beside.toStdString()) && fileExists(installed.toStdString()))
        return installed;
    return beside;
}

void HelpSystem::updateHelpMenu(QAction* helpIndex, QAction* separator) const
{
    helpIndex->setVisible(m_available);
    helpIndex->setEnabled(m_available);
    separator->setVisible(m_available);
}

void HelpSystem::showTopic(int context)
{
    const HelpTopic* topic = m_available ? file().find(context) : nullptr;
    if (!topic)
        return;
    if (!m_window) {
        m_window = std::make_unique<HelpWindow>();
        // A window of its own on the task bar: it shows the program's icon.
        if (const auto* owner = qobject_cast<const QWidget*>(parent()))
            m_window->setWindowIcon(owner->windowIcon());
        connect(m_window.get(), &HelpWindow::topicLinkFollowed, this, &HelpSystem::showTopic);
    }
    // m_file is already loaded here, since the topic was found through file().
    m_window->showTopic(*topic, m_file);
    emit topicShown(context, false);
}

void HelpSystem::showPopup(int context, const QPoint& globalPos, QWidget* owner)
{
    const HelpTopic* topic = m_available ? file().find(context) : nullptr;
    if (!topic)
        return;
    // helpTopicHtml writes links as plain text: this pop-up has nothing connected that would
    // follow them.
    QWhatsThis::showText(globalPos, helpTopicHtml(*topic), owner);
    emit topicShown(context, true);
}

void HelpSystem::installContextHelp(QWidget* window, std::function<bool()> formHelp)
{
    m_windows.emplace_back(window, std::move(formHelp));
    window->installEventFilter(this);
    // Covers the children present now; a control added later gets no context help until a filter
    // is installed on it too.
    for (QWidget* child : window->findChildren<QWidget*>())
        child->installEventFilter(this);
}

void HelpSystem::setHelpContext(QWidget* widget, int context)
{
    widget->setProperty(kContextProperty, context);
}

int HelpSystem::helpContext(const QWidget* widget)
{
    // The walk ends at the window itself, so a dialog does not take over the context of the window
    // that owns it. A widget without the property reads as 0.
    for (; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
        const int context = widget->property(kContextProperty).toInt();
        if (context > 0)
            return context;
    }
    return 0;
}

// False for a window that was not registered. The entry of a destroyed window holds a null pointer
// and so matches no live one.
bool HelpSystem::askWindow(QWidget* widget) const
{
    if (!m_available)
        return false;
    QWidget* window = widget->window();
    for (const auto& [known, formHelp] : m_windows)
        if (known == window)
            return formHelp ? formHelp() : true;
    return false;
}

bool HelpSystem::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F1)
            return false;
        if (key->modifiers() == Qt::ShiftModifier) {
            if (askWindow(widget))
                QWhatsThis::enterWhatsThisMode();
            // The key is used up even when the window declined, so it does not travel on to the
            // parent widgets.
            return true;
        }
        if (key->modifiers() != Qt::NoModifier)
            return false;
        const int context = helpContext(widget);
        if (context && askWindow(widget))
            showPopup(context, widget->mapToGlobal(QPoint(0, 0)), widget);
        return true;
    }
    case QEvent::QueryWhatsThis:
        // The What's This cursor only over controls that have help.
        if (helpContext(widget) && m_available) {
            event->accept();
            return true;
        }
        return false;
    case QEvent::WhatsThis: {
        const int context = helpContext(widget);
        if (!context)
            return false;
        if (askWindow(widget))
            showPopup(context, widget->mapToGlobal(QPoint(0, 0)), widget);
        // Accepted even if the window refused the pop-up, as the control does have a context.
        event->accept();
        return true;
    }
    default: return false;
    }
}

} // namespace tavo
