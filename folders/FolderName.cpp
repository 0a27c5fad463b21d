#include "folders/FolderName.h"

#include "core/Appearance.h"
#include "core/FolderFiles.h"
#include "core/Registry.h"
#include "platform/Files.h"

namespace qb {
namespace {

constexpr char16_t forbidden[] = u"/\\:*?\"<>|";

// "transit" would give a folder the name the program uses for the backup of an appearance file,
// and the next rewrite of another folder's appearance would take its file away.
bool isProgramOwnName(const QString& name) {
    const QString transit = QString(Appearance::backupName).chopped(4);
    return name.compare(Registry::reservedFolder, Qt::CaseInsensitive) == 0 ||
           name.compare(transit, Qt::CaseInsensitive) == 0;
}

} // namespace

bool FolderName::isPlainFileName(const QString& name) {
    if (name.trimmed().isEmpty() || name.trimmed() != name || name == "." || name == "..") {
        return false;
    }
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control || QStringView(forbidden).contains(c)) {
            return false;
        }
    }
    return true;
}

FolderName::Verdict FolderName::check(const QString& name, const Files& files,
                                      const QString& baseDir) {
    if (name == Registry::reservedFolder) {
        return Verdict::Reserved;
    }
    if (name.toUcs4().size() > maxLength) {
        return Verdict::TooLong;
    }
    if (!isPlainFileName(name) || isProgramOwnName(name) ||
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
