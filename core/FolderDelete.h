#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace qb {

class Files;

// Deletes a folder so that it is either whole or gone, even when the program stops half-way.
//
// The folder's theme list is first renamed to a marker name: in that one step the folder leaves
// every folder list and can no longer be opened. Its files go after that: the notes and vocal
// comments its database names, then the database with what SQLite keeps beside it, the lock file,
// the appearance file, and the marker last. The database goes only once every note it names is
// gone, so a delete that stops at any point can be taken up again from what is left.
class FolderDelete {
public:
    static constexpr char markerExtension[] = ".del";

    FolderDelete(Files& files, QString baseDir);

    struct Outcome {
        // The path of the file the delete stopped at because the file could not be renamed or
        // deleted; the folder is out of reach by then unless that file was its list.
        std::optional<QString> stoppedAt;
        // The list took the marker's name, but the disk did not confirm it: the delete went on,
        // and only a power cut before the disk caught up could bring the old name back.
        bool markerUnconfirmed = false;
        // The first file that was deleted without the disk confirming it; the delete went on, as
        // after an unconfirmed rename.
        std::optional<QString> deleteUnconfirmed;
    };

    Outcome run(const QString& folder);
    // Takes up every delete an interruption left, among the names of the base directory's files:
    // a marker means the user confirmed the delete. A marker beside a theme list of the same
    // folder is left alone: that folder can be opened. False when a delete stopped again.
    bool finishInterrupted(const QStringList& names);

private:
    std::optional<QString> deleteRest(const QString& folder);
    std::optional<QString> remove(const QString& name);

    Files& files_;
    QString baseDir_;
    std::optional<QString> unconfirmed_;
};

} // namespace qb
