#include "themes/ThemeStore.h"

#include "folders/FolderFiles.h"
#include "folders/ProgramState.h"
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
    baseTexte_.setRecordSource(table);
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
    return records().field("Fichier").toLongLong();
}

QString ThemeStore::noteFileName(qint64 number) {
    return "nt" + lines::digits(number) + ".bnt";
}

QString ThemeStore::vocalFileName(qint64 number) {
    return "nt" + lines::digits(number) + ".wav";
}

QString ThemeStore::notePath() {
    return state_.path(noteFileName(noteNumber()));
}

QString ThemeStore::vocalPath() {
    return state_.path(vocalFileName(noteNumber()));
}

} // namespace qb
