#include "themes/ThemeStore.h"

#include "core/FolderFiles.h"
#include "core/ProgramState.h"
#include "core/ThemeFiles.h"
#include "platform/Database.h"
#include "platform/LineFormat.h"
#include "platform/Recordset.h"
#include "themes/ThemeContext.h"

namespace qb {

ThemeStore::ThemeStore(ProgramState& state, ThemeContext& context)
    : state_(state), context_(context) {
    baseTexte_.setObjectName("BaseTexte");
    compte_.setObjectName("Compte");
    baseTexte_.setEnabled(false);
    // A damaged or foreign file fails at the first query rather than giving rows without fields.
    const QStringList fields = {themefiles::wordingField, themefiles::abstractField,
                                themefiles::noteField};
    baseTexte_.requireColumns(themefiles::table, fields);
    compte_.requireColumns(themefiles::table, fields);
}

void ThemeStore::useFolderDatabase() {
    const QString path = state_.folderFile(FolderFiles::databaseExtension);
    baseTexte_.setDatabaseName(path);
    compte_.setDatabaseName(path);
}

void ThemeStore::closeDatabases() {
    if (context_.themesOpen == 1) {
        baseTexte_.closeDatabase();
        context_.themesOpen = 0;
    }
    if (context_.countOpen == 1) {
        compte_.closeDatabase();
        context_.countOpen = 0;
    }
}

void ThemeStore::prepareQuery() {
    if (context_.firstQuery == 1) {
        baseTexte_.setEnabled(true);
    }
    context_.firstQuery = 0;
}

bool ThemeStore::selectAll() {
    baseTexte_.setRecordSource(themefiles::table);
    const bool ok = baseTexte_.refresh();
    context_.themesOpen = 1;
    return ok;
}

bool ThemeStore::selectByWording(const QString& wording) {
    baseTexte_.setRecordSource(QStringLiteral("Select * from THEMES where Id = ") +
                               sqlQuote(wording));
    const bool ok = baseTexte_.refresh();
    context_.themesOpen = 1;
    return ok;
}

bool ThemeStore::hasCurrent() {
    Recordset& r = records();
    return !r.bof() && !r.eof();
}

qint64 ThemeStore::noteNumber() {
    return records().field(themefiles::noteField).toLongLong();
}

QString ThemeStore::notePath() {
    return state_.path(themefiles::noteFileName(noteNumber()));
}

QString ThemeStore::vocalPath() {
    return state_.path(themefiles::vocalFileName(noteNumber()));
}

} // namespace qb
