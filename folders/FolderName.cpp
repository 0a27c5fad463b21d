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
    // A folder whose delete was interrupted still has files under the name until the next start
    // takes them away; a new folder must not be made among them.
    if (!FolderNameRule::isUsable(name) ||
        files.findIgnoringCase(baseDir, name + FolderFiles::listExtension) ||
        files.findIgnoringCase(baseDir, name + FolderDelete::markerExtension)) {
        return Verdict::Unusable;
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
