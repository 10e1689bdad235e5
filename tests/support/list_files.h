#pragma once

// Small list and index files written byte for byte, and the directory
// entries the catalogue compares: modification times and permission bits.

#include <QByteArray>
#include <QByteArrayList>
#include <QFile>
#include <QString>

#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>

namespace support {

inline const QByteArray kCrLf("\r\n");
inline const QByteArray kLf("\n");
inline const QByteArray kCr("\r");

// A separator line of `length` bytes: eight '-', the category, '-', the
// middle text (the identifier), then '-' up to the length.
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

// One line of an index file, fields as given: a damaged index holds
// offsets and lengths that are not numbers.
inline QByteArray rawIndexLine(const QByteArray& identifier, char category, const QByteArray& offset, const QByteArray& length,
    const QByteArray& title)
{
    return identifier + '\x14' + category + '\x15' + offset + '\x16' + length + '\x17' + '\x1f' + title + kCrLf;
}

// One line of an index file as the catalogue writes it.
inline QByteArray indexLine(const QByteArray& identifier, char category, qint64 offset, qint64 length, const QByteArray& title)
{
    return rawIndexLine(identifier, category, QByteArray::number(offset), QByteArray::number(length), title);
}

inline std::string toPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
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
inline bool setMtime(const QString& path, std::time_t seconds)
{
    return setMtime(toPath(path), seconds);
}

inline struct timespec mtimeOf(const std::string& path)
{
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mtim;
}
// Whole seconds, as the main-window tests compare them.
inline std::time_t mtimeOf(const QString& path)
{
    return mtimeOf(toPath(path)).tv_sec;
}

inline unsigned modeOf(const std::string& path)
{
    struct stat st {};
    ::stat(path.c_str(), &st);
    return unsigned(st.st_mode & 07777);
}
inline unsigned modeOf(const QString& path)
{
    return modeOf(toPath(path));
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

} // namespace support
