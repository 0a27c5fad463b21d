#include "core/FolderDelete.h"

#include "core/Appearance.h"
#include "core/FolderFiles.h"
#include "core/FolderNameRule.h"
#include "core/ThemeFiles.h"
#include "platform/storage/Database.h"
#include "platform/storage/Files.h"

#include <QList>

namespace qb {
namespace {

// What SQLite keeps beside a database it could not finish writing belongs to the database.
constexpr char journalSuffix[] = "-journal";

// The note numbers the folder's table holds; none when it cannot be read, since then there is
// nothing left to find its notes by.
QList<qint64> noteNumbers(const QString& databasePath, const Files& files) {
    QList<qint64> numbers;
    if (!files.exists(databasePath)) {
        return numbers;
    }
    Database db;
    const QString query =
        QStringLiteral("Select %1 from %2")
            .arg(QLatin1String(themefiles::noteField), QLatin1String(themefiles::table));
    if (db.open(databasePath)) {
        db.select(query, {},
                  [&](const Database::Row& row) { numbers << row.value(0).toLongLong(); });
    }
    return numbers;
}

} // namespace

FolderDelete::FolderDelete(Files& files, QString baseDir)
    : files_(files), baseDir_(std::move(baseDir)) {}

std::optional<QString> FolderDelete::remove(const QString& name) {
    const QString path = baseDir_ + name;
    if (files_.remove(path)) {
        return std::nullopt;
    }
    // A file gone whose directory could not be synced is deleted for this run: stopping there
    // would leave the rest of the folder behind for no file that is still there.
    if (!files_.exists(path)) {
        if (!unconfirmed_) {
            unconfirmed_ = path;
        }
        return std::nullopt;
    }
    return path;
}

FolderDelete::Outcome FolderDelete::run(const QString& folder) {
    const QString list = baseDir_ + folder + FolderFiles::listExtension;
    const Files::Renamed renamed = files_.rename(list, baseDir_ + folder + markerExtension);
    if (renamed == Files::Renamed::Not) {
        return {list, false, std::nullopt};
    }
    // A rename the disk did not confirm has still taken the folder out of reach: the delete
    // goes on, as what is on disk now says.
    unconfirmed_.reset();
    const std::optional<QString> stoppedAt = deleteRest(folder);
    return {stoppedAt, renamed == Files::Renamed::NotDurably, unconfirmed_};
}

std::optional<QString> FolderDelete::deleteRest(const QString& folder) {
    const QString database = folder + FolderFiles::databaseExtension;
    for (const qint64 number : noteNumbers(baseDir_ + database, files_)) {
        for (const QString& name :
             {themefiles::noteFileName(number), themefiles::vocalFileName(number)}) {
            if (std::optional<QString> failed = remove(name)) {
                return failed;
            }
        }
    }
    for (const QString& name :
         {database, database + journalSuffix, folder + FolderFiles::lockExtension,
          folder + Appearance::extension, folder + markerExtension}) {
        if (std::optional<QString> failed = remove(name)) {
            return failed;
        }
    }
    return std::nullopt;
}

bool FolderDelete::finishInterrupted(const QStringList& names) {
    bool finished = true;
    // Only a marker this class made, of a name a folder can have, is acted on.
    for (const QString& folder : FolderNameRule::markedFolders(names, markerExtension)) {
        if (files_.exists(baseDir_ + folder + FolderFiles::listExtension)) {
            continue;
        }
        finished = !deleteRest(folder) && finished;
    }
    return finished;
}

} // namespace qb
