#pragma once

// The catalogue as the tests see it: records built from fields, a feedback
// that records what a catalogue operation showed the user, and readable
// failure messages for records and byte strings.

#include "catalogue/catalogue_feedback.h"
#include "catalogue/topic_store.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QDebug>
#include <QTest>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace support {

// The index line of a record, fields as they are.
inline QByteArray indexLineOf(const tavo::TopicFields& r)
{
    return QByteArray::fromStdString(
        r.identifier + '\x14' + r.category + '\x15' + r.offset + '\x16' + r.length + "\x17\x1f" + r.title + "\r\n");
}

// Records are compared by their fields as text.
using FieldsTable = std::vector<tavo::TopicFields>;

inline tavo::TopicFields record(const char* identifier, const char* title, const char* category, int offset, int length)
{
    return tavo::TopicFields { identifier, title, category, std::to_string(offset), std::to_string(length) };
}

// A store of these rows, for code that reads a store.
inline std::shared_ptr<tavo::TopicStore> storeOf(const FieldsTable& table)
{
    return tavo::storeOfFields(table);
}

// Everything a catalogue operation told the user.
class RecordingFeedback : public tavo::CatalogueFeedback {
public:
    int busyShown = 0;
    int busyClosed = 0;
    std::string busyCaption;
    std::string busyAction;
    std::vector<int> progress;
    std::vector<int> errors;
    int selectorRebuilds = 0;
    std::vector<std::string> entries;
    int statusUpdates = 0;
    std::string statusName;
    int statusCount = -1;
    std::vector<std::string> ioErrors;

    void reset() { *this = RecordingFeedback(); }

    void showBusy(const std::string& caption, const std::string& action) override
    {
        ++busyShown;
        busyCaption = caption;
        busyAction = action;
        progress.clear();
    }
    void setBusyProgress(int percent) override
    {
        QVERIFY2(busyShown > busyClosed, "progress set while the busy window is closed");
        progress.push_back(percent);
    }
    void closeBusy() override { ++busyClosed; }
    void showWarning(tavo::Warning warning) override { errors.push_back(static_cast<int>(warning)); }
    void categoriesRebuilt(const std::vector<std::string>& newEntries) override
    {
        ++selectorRebuilds;
        entries = newEntries;
    }
    void updateListStatus(const std::string& listName, int topicCount) override
    {
        ++statusUpdates;
        statusName = listName;
        statusCount = topicCount;
    }
    void reportIoError(const std::string& message) override { ioErrors.push_back(message); }
};

} // namespace support

// Readable failure messages for QCOMPARE on records, tables and byte strings.
namespace tavo {
inline QDebug operator<<(QDebug debug, const TopicFields& r)
{
    auto shown = [](const std::string& field) { return QByteArray::fromStdString(field).toPercentEncoding(" []!#-.,:/()"); };
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "{" << shown(r.identifier) << " | " << shown(r.title) << " | " << shown(r.category) << " | "
                              << shown(r.offset) << " | " << shown(r.length) << "}";
    return debug;
}

} // namespace tavo

Q_DECLARE_METATYPE(tavo::TopicFields)

namespace support {
// Selector entries in a form a data table can hold.
inline QByteArrayList toList(const std::vector<std::string>& entries)
{
    QByteArrayList list;
    for (const std::string& e : entries)
        list.push_back(QByteArray::fromStdString(e));
    return list;
}
} // namespace support

namespace QTest {
template <>
inline char* toString(const std::string& s)
{
    return qstrdup(QByteArray::fromStdString(s).toPercentEncoding(" []!#-.,:/()").constData());
}
} // namespace QTest
