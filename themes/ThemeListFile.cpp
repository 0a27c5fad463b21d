/*
 * Turns a list file's bytes into a count with its wordings and back, and repairs the file after an
 * interrupted change. readRecovering() looks for the backup first, tries to rebuild the list from
 * the table if there is one, and in either case ends by reading the list file through read() and
 * parse().
 */
#include "themes/ThemeListFile.h"

#include "core/FolderFiles.h"
#include "core/ProgramState.h"
#include "platform/storage/Database.h"
#include "platform/storage/Files.h"
#include "platform/storage/LineFormat.h"
#include "themes/ThemeList.h"

#include <algorithm>
#include <limits>

namespace qb {

std::optional<ThemeListFile> ThemeListFile::read(Files& files, const QString& path) {
    const std::optional<QByteArray> bytes = files.read(path);
    return bytes ? parse(*bytes) : std::nullopt;
}

std::optional<ThemeListFile> ThemeListFile::parse(const QByteArray& bytes) {
    // Only the items the count announces are read: a list file that goes on far beyond them must
    // not hold up the start.
    const QStringList first = lines::leadingItems(bytes, 1);
    if (first.isEmpty()) {
        return std::nullopt;
    }
    ThemeListFile list;
    list.countText = first.first();
    list.count = lines::leadingNumber(list.countText);
    // The clamp bounds the wordings read, while count keeps the number as found. A count of 3 asks
    // for 4 items, the count itself included; -2 asks for 1 and leaves no wordings; 40000 yields
    // at most 32767.
    const qint64 wanted = std::clamp<qint64>(list.count, 0, std::numeric_limits<qint16>::max());
    list.wordings = lines::leadingItems(bytes, qsizetype(wanted) + 1);
    list.wordings.removeFirst();
    return list;
}

QByteArray ThemeListFile::serialize(qint16 count, const QStringList& wordings) {
    lines::Writer w;
    w.raw(lines::encode(lines::withSign(count)));
    for (int i = 0; i < count && i < wordings.size(); ++i) {
        w.text(wordings[i]);
    }
    return w.bytes();
}

std::optional<ThemeListFile> ThemeListFile::readRecovering(Files& files, const ProgramState& state,
                                                           const QString& databasePath) {
    const QString list = state.folderFile(FolderFiles::listExtension);
    const QString backup = state.path(backupName);
    if (files.exists(backup)) {
        Database db;
        QStringList wordings;
        const bool listed = db.open(databasePath) &&
                            db.select("Select Id from THEMES", {}, [&](const Database::Row& row) {
                                wordings << row.value(0).toString();
                            });
        db.close();
        // After a failed query, or with more rows than a qint16 can count, both files are left
        // alone and the list is read as it stands.
        if (listed && wordings.size() <= std::numeric_limits<qint16>::max()) {
            std::stable_sort(wordings.begin(), wordings.end(), &ThemeList::before);
            // The backup goes only once the rebuilt list is written, so after a failed write the
            // next call tries again.
            if (files.replace(list, serialize(qint16(wordings.size()), wordings))) {
                files.remove(backup);
            }
        }
    }
    return read(files, list);
}

} // namespace qb
