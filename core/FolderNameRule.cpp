#include "core/FolderNameRule.h"

#include "core/Appearance.h"

#include <QList>

namespace qb {
namespace {

constexpr char16_t forbidden[] = u"/\\:*?\"<>|";

} // namespace

bool FolderNameRule::isPlainFileName(const QString& name) {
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

// "transit" would give a folder the name the program uses for the backup of an appearance file,
// and the next rewrite of another folder's appearance would take its file away.
bool FolderNameRule::isProgramOwnName(const QString& name) {
    const QString transit = QString(Appearance::backupName).chopped(4);
    return name.compare(reservedFolder, Qt::CaseInsensitive) == 0 ||
           name.compare(transit, Qt::CaseInsensitive) == 0;
}

bool FolderNameRule::fitsLength(const QString& name) {
    return name.toUcs4().size() <= maxLength;
}

bool FolderNameRule::isUsable(const QString& name) {
    return fitsLength(name) && isPlainFileName(name) && !isProgramOwnName(name);
}

QStringList FolderNameRule::markedFolders(const QStringList& names, const char* extension) {
    QStringList folders;
    for (const QString& name : names) {
        if (name.endsWith(QLatin1String(extension))) {
            const QString folder = name.chopped(qsizetype(qstrlen(extension)));
            if (isUsable(folder)) {
                folders << folder;
            }
        }
    }
    return folders;
}

} // namespace qb
