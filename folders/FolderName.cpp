#include "folders/FolderName.h"

#include "core/FolderFiles.h"
#include "core/FolderNameRule.h"
#include "core/Registry.h"
#include "platform/Files.h"

namespace qb {

FolderName::Verdict FolderName::check(const QString& name, const Files& files,
                                      const QString& baseDir) {
    if (name == Registry::reservedFolder) {
        return Verdict::Reserved;
    }
    if (!FolderNameRule::fitsLength(name)) {
        return Verdict::TooLong;
    }
    if (!FolderNameRule::isUsable(name) ||
        files.findIgnoringCase(baseDir, name + FolderFiles::listExtension)) {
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
