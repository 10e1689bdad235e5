#pragma once

// Helpers shared by the catalogue and tool tests: writing small list files
// byte for byte, reading them back, and a feedback that records what a
// catalogue operation showed the user.

#include "catalogue/catalogue_feedback.h"
#include "catalogue/topic_record.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QDebug>
#include <QTest>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fixture {

inline const QByteArray kCrLf("\r\n");
inline const QByteArray kLf("\n");
inline const QByteArray kCr("\r");

// A separator line of `length` bytes: eight '-', the category, '-', the
// middle text, then '-' up to the length.
inline QByteArray separator(char category, const QByteArray& middle = {}, int length = 40)
{
    QByteArray line = QByteArray(8, '-') + category + '-' + middle;
    if (line.size() < length)
        line += QByteArray(length - line.size(), '-');
    return line;
}

// Lines joined by one line end; `finalEnd` decides whether the last line has one.
inline QByteArray joinLines(const QByteArrayList& lines, const QByteArray& end = kCrLf, bool finalEnd = true)
{
    QByteArray text;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        text += lines[i];
        if (finalEnd || i + 1 < lines.size())
            text += end;
    }
    return text;
}

inline bool writeBytes(const std::string& path, const QByteArray& bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = bytes.isEmpty() || std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), f) == std::size_t(bytes.size());
    return std::fclose(f) == 0 && ok;
}

inline QByteArray readBytes(const std::string& path)
{
    QByteArray bytes;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return bytes;
    char block[65536];
    std::size_t n;
    while ((n = std::fread(block, 1, sizeof block, f)) > 0)
        bytes.append(block, qsizetype(n));
    std::fclose(f);
    return bytes;
}

inline bool setMtime(const std::string& path, std::time_t seconds, long nanoseconds = 0)
{
    struct timespec times[2];
    times[0].tv_sec = seconds;
    times[0].tv_nsec = nanoseconds;
    times[1] = times[0];
    return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

inline struct timespec mtimeOf(const std::string& path)
{
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mtim;
}

inline unsigned modeOf(const std::string& path)
{
    struct stat st {};
    ::stat(path.c_str(), &st);
    return unsigned(st.st_mode & 07777);
}

inline bool exists(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// What a file looks like, to show that reading it left it alone.
struct Snapshot {
    QByteArray bytes;
    std::time_t seconds = 0;
    long nanoseconds = 0;
    unsigned mode = 0;

    static Snapshot of(const std::string& path)
    {
        Snapshot s;
        s.bytes = readBytes(path);
        struct timespec t = mtimeOf(path);
        s.seconds = t.tv_sec;
        s.nanoseconds = t.tv_nsec;
        s.mode = modeOf(path);
        return s;
    }
    bool operator==(const Snapshot&) const = default;
};

inline tavo::TopicRecord record(const char* identifier, const char* title, const char* category, int offset, int length)
{
    return tavo::TopicRecord { identifier, title, category, std::to_string(offset), std::to_string(length) };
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

} // namespace fixture

// Readable failure messages for QCOMPARE on records, tables and byte strings.
namespace tavo {
inline QDebug operator<<(QDebug debug, const TopicRecord& r)
{
    auto shown = [](const std::string& field) {
        return QByteArray::fromStdString(field).toPercentEncoding(" []!#-.,:/()");
    };
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "{" << shown(r.identifier) << " | " << shown(r.title) << " | " << shown(r.category)
                              << " | " << shown(r.offset) << " | " << shown(r.length) << "}";
    return debug;
}
} // namespace tavo

Q_DECLARE_METATYPE(tavo::TopicRecord)

namespace fixture {
// Selector entries in a form a data table can hold.
inline QByteArrayList toList(const std::vector<std::string>& entries)
{
    QByteArrayList list;
    for (const std::string& e : entries)
        list.push_back(QByteArray::fromStdString(e));
    return list;
}
} // namespace fixture

namespace QTest {
template <>
inline char* toString(const std::string& s)
{
    return qstrdup(QByteArray::fromStdString(s).toPercentEncoding(" []!#-.,:/()").constData());
}
} // namespace QTest
