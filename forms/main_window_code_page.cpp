// The character set the lists are shown in.

#include "forms/main_window.h"

#include "shell/configuration.h"
#include "text/list_text_qstring.h"
#include "view/topic_view_model.h"

using namespace tavo;

void TMainForm::applyListCodePage()
{
    tavo::setListCodePage(listCodePageOf(m_settings));
    // The view model is null until buildPanes has made it.
    if (m_topicView)
        m_topicView->redecode();
}
