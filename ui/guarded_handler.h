#pragma once

#include "ui/dialogs.h"

#include <QApplication>
#include <QObject>
#include <QWidget>

#include <exception>
#include <utility>

namespace tavo {

// Runs a window's event handlers so that nothing escapes into the event
// loop: what a handler throws is shown as an error box captioned with the
// application's name, as the platform's error report does.
class HandlerGuard {
public:
    HandlerGuard(QWidget& window, Dialogs& dialogs)
        : m_window(window)
        , m_dialogs(dialogs)
    {
    }

    template <typename Work>
    void run(Work&& work) const noexcept
    {
        try {
            std::forward<Work>(work)();
        } catch (const std::exception& error) {
            report(QString::fromStdString(error.what()));
        } catch (...) {
            report(QCoreApplication::translate("tavo::HandlerGuard", "Unknown error"));
        }
    }

    // Connects `signal` of `sender` to the member function `handler` of
    // `receiver`, run through this guard. The handler may take fewer
    // arguments than the signal gives, as with QObject::connect.
    template <typename Sender, typename Signal, typename Receiver, typename... Args>
    QMetaObject::Connection connect(const Sender* sender, Signal signal, Receiver* receiver,
        void (Receiver::*handler)(Args...)) const
    {
        return QObject::connect(sender, signal, receiver,
            [guard = *this, receiver, handler](Args... args) { guard.run([&] { (receiver->*handler)(args...); }); });
    }

    // The same with `context` as the connection's context: the connection
    // ends when `context` goes, which may be before `receiver` does.
    template <typename Sender, typename Signal, typename Receiver, typename... Args>
    QMetaObject::Connection connect(const Sender* sender, Signal signal, const QObject* context, Receiver* receiver,
        void (Receiver::*handler)(Args...)) const
    {
        return QObject::connect(sender, signal, context,
            [guard = *this, receiver, handler](Args... args) { guard.run([&] { (receiver->*handler)(args...); }); });
    }

    void report(const QString& text) const
    {
        m_dialogs.showMessage(&m_window, Dialogs::MessageKind::Error, QApplication::applicationName(), text);
    }

private:
    QWidget& m_window;
    Dialogs& m_dialogs;
};

} // namespace tavo
