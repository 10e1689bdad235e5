#include "forms/main_window.h"

#include "catalogue/category_selector.h"
#include "catalogue/category_table.h"
#include "catalogue/list_text.h"
#include "links/go_to_box.h"
#include "links/link_resolver.h"
#include "links/navigation_host.h"
#include "links/topic_history.h"
#include "links/glossary_lookup.h"
#include "links/topic_links.h"
#include "platform/dir_entry.h"
#include "shell/list_menu.h"
#include "text/list_text_qstring.h"
#include "view/topic_pane.h"
#include "view/topic_view_model.h"
#include "view/topics_grid.h"

#include <QScopeGuard>
#include <QFile>
#include <QToolButton>

#include <algorithm>
#include <utility>

using namespace tavo;

namespace {

// The row of the view that shows the record at `offset`: views keep the
// table's order, so a binary search finds it.
int viewRowAt(const TopicViewRecords& records, std::int32_t offset)
{
    std::size_t low = 0, high = records.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (records.offset(middle) < offset)
            low = middle + 1;
        else
            high = middle;
    }
    return low < records.size() && records.offset(low) == offset ? int(low) : -1;
}

} // namespace

void TMainForm::buildNavigation()
{
    m_linkResolver = std::make_unique<LinkResolver>();
    m_topicLinks = new TopicLinks(*CurrentTopic, *this, m_guard, this);
    m_glossaryLookup = new GlossaryLookup(*CurrentTopic, *CurrentTopicPopupMenu, *this, m_guard, this);
    auto* bevel = new QFrame(PanelToolBar);
    bevel->setObjectName("Bevel3");
    bevel->setFrameShape(QFrame::VLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(546, 2, 2, 23);
    m_topicHistory = new TopicHistory(*this, *PanelToolBar, *this, *CurrentTopic, m_guard);
    m_topicHistory->backButton()->setGeometry(550, 2, 25, 23);
    m_topicHistory->forwardButton()->setGeometry(575, 2, 25, 23);
    m_goTo = new GoToActions(*SearchMenu, *this, m_guard, *this);
}

bool TMainForm::showTopicAgainAt(const std::string& listPath, std::int32_t offset)
{
    const bool before = std::exchange(m_revisiting, true);
    const auto restore = qScopeGuard([&] { m_revisiting = before; });
    return showTopicAt(listPath, offset);
}

LinkResolver& TMainForm::resolver()
{
    // The open list's table, shared, whenever another list or table is open.
    const std::string& path = m_list.catalogue.listPath();
    if (m_linkResolver->openListPath() != path || !m_linkResolver->hasOpenTable(m_list.catalogue.topicStore()))
        m_linkResolver->setOpenList(path, m_list.catalogue.topicStore());
    return *m_linkResolver;
}

std::string TMainForm::shownIdentifier() const
{
    return toListText(m_topic.id);
}

void TMainForm::note(const QString& text)
{
    setApplicationHint(text);
}

void TMainForm::topicLeaving()
{
    if (m_seeking == Seeking::No && m_topicHistory)
        m_topicHistory->topicLeaving();
}

std::vector<TopicRange> TMainForm::topicLinkRanges(const TopicStore& store, std::size_t topic, const std::string& bytes)
{
    if (m_seeking == Seeking::OnTheWay || !m_topicLinks)
        return {};
    m_topicLinks->prepare(bytes, store.identifier(topic), m_revisiting);
    return m_topicLinks->ranges();
}

void TMainForm::topicShown(const TopicStore& store, std::size_t topic, const std::string&)
{
    if (m_seeking == Seeking::OnTheWay || !m_topicLinks)
        return;
    const DirEntry& entry = m_list.catalogue.listEntry();
    NavigationHistory::Entry shown;
    shown.listPath = m_list.catalogue.listPath();
    shown.offset = store.offset(topic);
    shown.listTime = entry.dosTime;
    shown.listSize = entry.size;
    shown.label = fileNameOf(shown.listPath) + ": " + std::string(store.identifier(topic)) + "  " + std::string(store.title(topic));
    m_topicHistory->topicShown(std::move(shown));
}

bool TMainForm::showTopicAt(const std::string& listPath, std::int32_t offset)
{
    const auto refuse = [&](const QString& text) {
        note(text);
        return false;
    };
    const QString name = QFile::decodeName(QByteArray::fromStdString(fileNameOf(listPath)));
    const bool open = !m_list.catalogue.listPath().empty()
        && (listPath == m_list.catalogue.listPath() || sameFile(listPath, m_list.catalogue.listPath()));
    if (!open && !readableFile(listPath))
        return refuse(tr("Unable to open \"%1\"").arg(name));

    m_topicHistory->topicLeaving();
    const Seeking before = m_seeking;
    m_seeking = Seeking::OnTheWay;
    const auto restore = qScopeGuard([&] { m_seeking = before; });

    // What would be a box when the List menu opens it is a note here.
    QString quietNote;
    if (!open) {
        m_quietOpening = true;
        m_quietNote.clear();
        ListOpening opening = ListOpening::Unopenable;
        {
            const auto loud = qScopeGuard([&] {
                m_quietOpening = false;
                quietNote = std::exchange(m_quietNote, {});
            });
            try {
                opening = OpenListFile(listPath);
            } catch (const std::exception& error) {
                tellOpening(Dialogs::MessageKind::Error, {}, QString::fromStdString(error.what()));
            }
        }
        if (!listIsOpened(opening))
            return refuse(quietNote.isEmpty() ? tr("Unable to open \"%1\"").arg(name) : quietNote);
        m_listMenu->checkChosen(listPath);
    }
    const TopicStore& table = m_list.catalogue.topics();
    const std::size_t topic = table.firstAtOrAfter(offset);
    if (topic == table.size() || table.offset(topic) != offset)
        return refuse(tr("No topic at offset %1 of \"%2\"").arg(offset).arg(name));
    int row = viewRowAt(m_topicView->records(), offset);
    if (row < 0) {
        // The topic's category is not the one shown: all of them are.
        CategoryComboBox->setCurrentIndex(0);
        ShowCategory(CategoryComboBox->selectedCategory());
        row = viewRowAt(m_topicView->records(), offset);
    }
    if (row < 0)
        return refuse(tr("No topic at offset %1 of \"%2\"").arg(offset).arg(name));

    // Making the row current repaints the grid, as a click does.
    TopicsStringGrid->setCurrentRow(row);
    m_seeking = Seeking::Arriving;
    LoadTopic();
    // The list opened, but not without a warning (its index could not be made).
    if (!quietNote.isEmpty())
        note(quietNote);
    return true;
}
