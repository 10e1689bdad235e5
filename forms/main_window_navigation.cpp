#include "forms/main_window.h"
#include "forms/status_panels.h"

#include "catalogue/category_selector.h"
#include "catalogue/category_table.h"
#include "catalogue/list_text.h"
#include "links/go_to_box.h"
#include "links/link_resolver.h"
#include "session/list_session.h"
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
    m_session.setWindow(*this);
    connect(&m_session, &ListSession::noted, &m_handlers, [this](const QString& text) { m_status->setHint(text); });
    m_topicLinks = new TopicLinks(*CurrentTopic, m_session, m_guard, &m_capabilities);
    m_glossaryLookup = new GlossaryLookup(*CurrentTopic, *CurrentTopicPopupMenu, m_session, m_guard, &m_capabilities);
    auto* bevel = new QFrame(PanelToolBar);
    bevel->setObjectName("Bevel3");
    bevel->setFrameShape(QFrame::VLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(546, 2, 2, 23);
    m_topicHistory = new TopicHistory(*this, *PanelToolBar, m_session, *CurrentTopic, m_guard);
    m_topicHistory->setParent(&m_capabilities);
    m_topicHistory->backButton()->setGeometry(550, 2, 25, 23);
    m_topicHistory->forwardButton()->setGeometry(575, 2, 25, 23);
    m_goTo = new GoToActions(*SearchMenu, m_session, m_guard, *this);
    m_goTo->setParent(&m_capabilities);
    // The pane is drawn with the links the topic was given as it arrived,
    // and again where they came after the first paint.
    connect(&m_session, &ListSession::topicLoading, &m_handlers, [this](std::size_t topic) { showLoadingHint(topic); });
    connect(&m_session, &ListSession::topicLoaded, &m_handlers,
        [this](std::size_t topic, bool shown) { endLoadingHint(topic, shown); });
    connect(&m_session, &ListSession::topicArriving, &m_handlers, [this](ShowCause cause) { makeSoughtTopicRowCurrent(cause); });
    connect(&m_session, &ListSession::topicShown, &m_handlers, [this] { topicNowShown(); });
    m_guard.connect(m_topicLinks, &TopicLinks::linksResolvedLate, &m_handlers, this, &TMainForm::topicLinksResolvedLate);
}

bool TMainForm::openListQuietly(const std::string& path)
{
    ListOpening opening = ListOpening::Unopenable;
    try {
        opening = OpenListFile(path);
    } catch (const std::exception& error) {
        tellOpening(Dialogs::MessageKind::Error, {}, QString::fromStdString(error.what()));
    }
    if (!listIsOpened(opening))
        return false;
    m_listMenu->checkChosen(path);
    return true;
}

void TMainForm::makeSoughtTopicRowCurrent(ShowCause cause)
{
    // A chosen topic's row is the current one already.
    const ShownTopic* shown = m_session.shown();
    if (!shown || (cause != ShowCause::Sought && cause != ShowCause::Revisit))
        return;
    int row = viewRowAt(m_topicView->records(), shown->offset());
    if (row < 0) {
        // The topic's category is not the one shown: all of them are.
        CategoryComboBox->setCurrentIndex(0);
        showCategoryRows(CategoryComboBox->selectedCategory());
        row = viewRowAt(m_topicView->records(), shown->offset());
    }
    // Making the row current repaints the grid, as a click does.
    if (row >= 0)
        TopicsStringGrid->setCurrentRow(row);
}
