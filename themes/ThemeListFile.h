#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace qb {

class Files;
struct ProgramState;

// A folder's theme list file: the theme count, then one wording per line in list order.
struct ThemeListFile {
    static constexpr char backupName[] = "themes.old";

    QString countText; // the first item as read, e.g. "3"
    qint64 count = 0;
    QStringList wordings;

    // Nothing when the file is missing or unreadable. Only as many wordings as the count says are
    // read (a count beyond the largest theme count reads that many).
    static std::optional<ThemeListFile> read(Files& files, const QString& path);
    // The list the bytes of a list file hold; nothing when they hold no item at all.
    static std::optional<ThemeListFile> parse(const QByteArray& bytes);
    static QByteArray serialize(qint16 count, const QStringList& wordings);

    // Reads the open folder's list. A leftover themes.old means a change was interrupted: the
    // database, written last, is the truth, so the list is first rebuilt from its wordings.
    static std::optional<ThemeListFile> readRecovering(Files& files, const ProgramState& state,
                                                       const QString& databasePath);
};

} // namespace qb
