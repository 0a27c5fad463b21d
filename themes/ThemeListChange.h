#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace qb {

class Files;
struct ProgramState;

// One change of the theme list file. While it runs, themes.old holds the list as it was and the
// list file the list as it is meant to become; if the program stops in between, the next start
// rebuilds the list from the database, which is written last.
class ThemeListChange {
public:
    // Writes the new list; nothing when it could not be written (the old list is then intact).
    static std::optional<ThemeListChange> begin(Files& files, const ProgramState& state,
                                                qint16 count, const QStringList& entries);
    // The change has landed in the database: the old list goes.
    void finish();
    // The database change failed: the old list comes back.
    void undo();

private:
    ThemeListChange(Files& files, QString list, QString backup);

    Files* files_;
    QString list_;
    QString backup_;
};

} // namespace qb
