#include "folders/FolderName.h"

#include "core/FolderDelete.h"
#include "core/FolderFiles.h"
#include "core/FolderNameRule.h"
#include "platform/storage/Files.h"

namespace qb {

FolderName::Verdict FolderName::check(const QString& name, const Files& files,
                                      const QString& baseDir) {
    if (name == FolderNameRule::reservedFolder) {
        return Verdict::Reserved;
    }
    if (!FolderNameRule::fitsLength(name)) {
        return Verdict::TooLong;
    }
    if (!FolderNameRule::isUsable(name)) {
        return Verdict::Unusable;
    }
    // A folder whose delete or create was interrupted still has files under the name until the
    // next start takes them away; a new folder must not be made among them. One listing of the
    // directory, which holds every note, serves the three names.
    const QStringList taken = files.names(baseDir);
    for (const char* extension : {FolderFiles::listExtension, FolderDelete::markerExtension,
                                  FolderFiles::creationMarkerExtension}) {
        if (taken.contains(name + extension, Qt::CaseInsensitive)) {
            return Verdict::Unusable;
        }
    }
    return Verdict::Accepted;
}

QString FolderName::message(Verdict verdict) {
    switch (verdict) {
    case Verdict::Reserved:
        return reservedMessage;
    case Verdict::TooLong:
        return tooLongMessage;
    case Verdict::Unusable:
        return unusableMessage;
    case Verdict::Accepted:
        break;
    }
    return {};
}

} // namespace qb
