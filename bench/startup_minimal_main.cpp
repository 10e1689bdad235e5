// The yardstick of the viewer's start-up: a minimal Qt window program that
// opens the same list, reads it whole and shows its first lines, ended at
// once when that text has first been painted.

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QPlainTextEdit>

#include <cstdio>
#include <cstdlib>

namespace {

class FirstPaint : public QObject {
protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::User)
            std::_Exit(0);
        return QObject::event(event);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Ended as the viewer's measure ends: once the paint is done, ahead
        // of anything queued before it.
        if (event->type() == QEvent::Paint)
            QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::HighEventPriority);
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fputs("usage: tavo_bench_startup_minimal LIST\n", stderr);
        return 2;
    }
    QFile file(QFile::decodeName(argv[1]));
    if (!file.open(QIODevice::ReadOnly))
        return 2;
    const QByteArray bytes = file.readAll();
    QPlainTextEdit view;
    view.setReadOnly(true);
    view.setPlainText(QString::fromLatin1(bytes.left(4096)));
    view.resize(608, 408);
    view.setWindowTitle(file.fileName());
    FirstPaint firstPaint;
    view.viewport()->installEventFilter(&firstPaint);
    view.show();
    return app.exec();
}
