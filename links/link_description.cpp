/*
 * Turns the outcome of resolving a link into sentences for the window and for screen readers.
 * Paths and system messages are decoded as file names, while topic texts and targets go through
 * fromListText, because the two can be in different encodings. The other two functions build on
 * the same naming, and the link announcement wraps the description.
 */
#include "links/link_description.h"

#include "platform/list_parts.h"
#include "text/list_text_qstring.h"

#include <QCoreApplication>
#include <QFile>

namespace tavo {

// The list's name comes from resolution.listPath, so whoever fills in a failed resolution must set
// the path for the statuses that name a list. The target is quoted only in failures; a resolved
// link is described by its topic.
QString describeLink(const LinkResolution& resolution, std::string_view target)
{
    const QString name = QFile::decodeName(QByteArray::fromStdString(listFilesName(listFilesOf(resolution.listPath))));
    const QString typed = fromListText(target);
    using Status = LinkResolution::Status;
    switch (resolution.status) {
    // The texts go in with a single arg call, so a "%2" inside a file name or title is not taken
    // for a placeholder.
    case Status::Resolved:
        //: The list's file name, the topic's identifier and its title.
        return QCoreApplication::translate("tavo::LinkDescription", "%1: %2  %3")
            .arg(name, fromListText(resolution.identifier), fromListText(resolution.title));
    case Status::Unparsed: return QCoreApplication::translate("tavo::LinkDescription", "\"%1\" is not a reference").arg(typed);
    case Status::NoInterrupt:
        return QCoreApplication::translate("tavo::LinkDescription", "\"%1\" names no interrupt here").arg(typed);
    case Status::NoList: return QCoreApplication::translate("tavo::LinkDescription", "%1 is not in the list folder").arg(name);
    case Status::Unreadable:
        if (!resolution.why.empty())
            //: The list's file name, and why it cannot be read (in English, from the system).
            return QCoreApplication::translate("tavo::LinkDescription", "%1 cannot be read: %2")
                .arg(name, QFile::decodeName(QByteArray::fromStdString(resolution.why)));
        return QCoreApplication::translate("tavo::LinkDescription", "%1 cannot be read").arg(name);
    case Status::NoTopic: return QCoreApplication::translate("tavo::LinkDescription", "No topic in %1 for %2").arg(name, typed);
    case Status::NoTable: return QCoreApplication::translate("tavo::LinkDescription", "No table in %1 for %2").arg(name, typed);
    }
    // The switch has no default, so a compiler can warn of a status left out; a value outside the
    // enumeration gives an empty text.
    return {};
}

// Callers test for an empty result to learn that there is nothing to say.
QString openListChangedNote(const LinkResolver& resolver)
{
    if (!resolver.openListChanged())
        return {};
    const QString name = QFile::decodeName(QByteArray::fromStdString(listFilesName(listFilesOf(resolver.openListPath()))));
    return QCoreApplication::translate("tavo::LinkDescription",
        "\"%1\" changed on disk since it was opened; shown as it was opened. Open it again to see the change.")
        .arg(name);
}

QString announceLink(std::string_view text, const LinkResolution& resolution, std::string_view target)
{
    //: A link's text and where it leads.
    return QCoreApplication::translate("tavo::LinkDescription", "Link %1, to %2")
        .arg(fromListText(text), describeLink(resolution, target));
}

} // namespace tavo
