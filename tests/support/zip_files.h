#pragma once

// ZIP archives written by the test through libarchive's writer, so that no
// tool is needed: good ones, and hostile ones whose entries climb out, link,
// stand for devices or FIFOs (their central directory's mode patched), or
// unpack like a bomb. The target links PkgConfig::LIBARCHIVE.

#include <QByteArray>
#include <QDirIterator>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <archive.h>
#include <archive_entry.h>

#include <sys/stat.h>

namespace support {

// Every file under a folder, hidden ones too: what an unpacking left behind.
inline QStringList filesUnder(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

struct ZipEntry {
    enum Kind { File, Folder, Symlink, Fifo, CharDevice };
    QByteArray name;
    QByteArray bytes; // a file's bytes, a link's target
    Kind kind = File;
    qint64 modified = 960000000; // 2000-06-03, as the published lists
};

inline ZipEntry zipFile(const QByteArray& name, const QByteArray& bytes, qint64 modified = 960000000)
{
    return { name, bytes, ZipEntry::File, modified };
}

namespace detail {

// The high half of an entry's external attributes is its Unix mode; the
// writer makes no device or FIFO, so a file's entry is made into one.
inline void patchMode(QByteArray& zip, int entryIndex, quint32 mode)
{
    int seen = -1;
    for (qsizetype at = zip.indexOf("PK\x01\x02"); at >= 0; at = zip.indexOf("PK\x01\x02", at + 4)) {
        if (++seen != entryIndex)
            continue;
        const qsizetype attributes = at + 38;
        zip[attributes + 2] = char(mode & 0xff);
        zip[attributes + 3] = char((mode >> 8) & 0xff);
        return;
    }
}

} // namespace detail

inline QByteArray zipBytes(const QList<ZipEntry>& entries)
{
    struct archive* writer = archive_write_new();
    archive_write_set_format_zip(writer);
    // Room for every entry stored as it is, and their headers.
    qsizetype room = 64 * 1024;
    for (const ZipEntry& entry : entries)
        room += entry.bytes.size() + entry.name.size() * 2 + 256;
    QByteArray out(room, '\0');
    size_t used = 0;
    archive_write_open_memory(writer, out.data(), size_t(out.size()), &used);
    for (const ZipEntry& entry : entries) {
        struct archive_entry* header = archive_entry_new();
        archive_entry_set_pathname(header, entry.name.constData());
        archive_entry_set_mtime(header, time_t(entry.modified), 0);
        switch (entry.kind) {
        case ZipEntry::Folder:
            archive_entry_set_filetype(header, AE_IFDIR);
            archive_entry_set_perm(header, 0755);
            break;
        case ZipEntry::Symlink:
            archive_entry_set_filetype(header, AE_IFLNK);
            archive_entry_set_perm(header, 0777);
            archive_entry_set_symlink(header, entry.bytes.constData());
            break;
        default:
            archive_entry_set_filetype(header, AE_IFREG);
            archive_entry_set_perm(header, 0644);
            archive_entry_set_size(header, entry.bytes.size());
            break;
        }
        archive_write_header(writer, header);
        if (entry.kind != ZipEntry::Folder && entry.kind != ZipEntry::Symlink)
            archive_write_data(writer, entry.bytes.constData(), size_t(entry.bytes.size()));
        archive_entry_free(header);
    }
    archive_write_close(writer);
    archive_write_free(writer);
    out.resize(qsizetype(used));
    for (int i = 0; i < entries.size(); ++i) {
        if (entries[i].kind == ZipEntry::Fifo)
            detail::patchMode(out, i, S_IFIFO | 0644);
        else if (entries[i].kind == ZipEntry::CharDevice)
            detail::patchMode(out, i, S_IFCHR | 0644);
    }
    return out;
}

inline bool writeZipBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline bool writeZip(const QString& path, const QList<ZipEntry>& entries)
{
    return writeZipBytes(path, zipBytes(entries));
}

} // namespace support
