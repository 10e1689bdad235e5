// The viewer as its program entry starts it, with a list on the command
// line, ended at once when the topics grid has first been painted with the
// list's topics. bench/startup_vs_minimal.sh times whole processes of this
// and of tavo_bench_startup_minimal.

#include "forms/main_window.h"
#include "forms/program_entry.h"
#include "view/topics_grid.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QEvent>

#include <cstdlib>

namespace {

class FirstPaintWithList : public QObject {
public:
    explicit FirstPaintWithList(TMainForm& form)
        : QObject(&form)
        , m_form(form)
    {
    }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::User)
            std::_Exit(0);
        return QObject::event(event);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Ended once the paint with the list is done, with no teardown, and
        // ahead of the work queued before it, left for after the first paint.
        if (event->type() == QEvent::Paint && m_form.catalogue().topicCount() > 0 && m_form.viewCount() > 0)
            QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::HighEventPriority);
        return QObject::eventFilter(watched, event);
    }

private:
    TMainForm& m_form;
};

} // namespace

int main(int argc, char** argv)
{
    return runViewer(argc, argv,
        [](TMainForm& form) { form.TopicsStringGrid->viewport()->installEventFilter(new FirstPaintWithList(form)); });
}
