#pragma once

#include "platform/DataSource.h"

#include <QString>

namespace qb {

struct ProgramState;
struct ThemeContext;

// The folder's themes in its database, reached through the two bound data sources: BaseTexte,
// whose current record is the current theme, and Compte, which counts search results.
class ThemeStore {
public:
    ThemeStore(ProgramState& state, ThemeContext& context);

    DataSource& baseTexte() { return baseTexte_; }
    DataSource& compte() { return compte_; }
    Recordset& records() { return baseTexte_.recordset(); }

    // Points both sources at the open folder's database; neither is opened yet.
    void useFolderDatabase();
    void closeDatabases();

    void prepareQuery();
    bool selectAll();
    bool selectByWording(const QString& wording);
    bool hasCurrent();

    // The note number of the current record and the files it names.
    qint64 noteNumber();
    QString notePath();
    QString vocalPath();

private:
    ProgramState& state_;
    ThemeContext& context_;
    DataSource baseTexte_;
    DataSource compte_;
};

} // namespace qb
