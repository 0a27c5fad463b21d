/*
 * Builds the program's data files inside a temporary directory and reads them back for checks. The
 * writers of the registry, list and note files all go through write(), which replaces a file
 * whole. writeThemeFolder() joins them with a database copied from a template, so that the list,
 * the rows and the notes agree.
 */
#include "tests/support/DataDir.h"

#include "platform/text/NoteDocument.h"

#include "platform/storage/Database.h"
#include "tests/support/TemplateDatabase.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace qb::test {

DataDir::DataDir() {
    QDir().mkpath(base());
}

// A failed assertion leaves only this function: the test is marked as failed, but the caller goes
// on.
void DataDir::write(const QString& name, const QByteArray& bytes) const {
    QFile f(path(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
    f.write(bytes);
}

// A file that cannot be opened reads as empty, just like an empty one; exists() tells a missing
// file apart.
QByteArray DataDir::read(const QString& name) const {
    QFile f(path(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool DataDir::exists(const QString& name) const {
    return QFile::exists(path(name));
}

void DataDir::writeRegistry(const QString& folder, const QByteArray& counter) const {
    write("quillbox.dat", folder.toUtf8() + "\r\n" + counter + "\r\n\r\n\r\n");
}

QByteArray DataDir::designAppearance() {
    return "False\r\nFalse\r\nFalse\r\nFalse\r\nArial\r\n8.25\r\n 65535\r\n 8388608\r\n"
           " 16777215\r\n 8388608\r\n";
}

void DataDir::writeFolder(const QString& folder, const QStringList& wordings) const {
    write(folder + ".org", designAppearance());
    // The count has a leading space unless it is zero: the wordings a and b give the lines " 2",
    // "a" and "b", no wordings the single line "0".
    QByteArray list = wordings.isEmpty() ? QByteArray("0\r\n")
                                         : " " + QByteArray::number(wordings.size()) + "\r\n";
    for (const QString& w : wordings) {
        list += w.toUtf8() + "\r\n";
    }
    write(folder + ".dat", list);
}

void DataDir::writeThemeFolder(const QString& folder, const QList<Theme>& themes) const {
    QStringList wordings;
    for (const Theme& t : themes) {
        wordings << t.id;
    }
    writeFolder(folder, wordings);
    // The template must be in place before the database is opened, as the inserts below need its
    // THEMES table.
    ASSERT_TRUE(qb::test::writeTemplateDatabase(path(folder + ".mdb")));
    Database db;
    ASSERT_TRUE(db.open(path(folder + ".mdb")));
    for (const Theme& t : themes) {
        // A null abstract is passed as a null value, an empty one as an empty string, so a test
        // can have either.
        ASSERT_TRUE(
            db.change("Insert into main.THEMES (Id, Commentaires, Fichier) values (?, ?, ?)",
                      {t.id, t.abstract.isNull() ? QVariant() : QVariant(t.abstract), t.number}))
            << db.lastError().toStdString();
        write("nt" + QString::number(t.number) + ".bnt", t.note);
    }
    write(folder + ".ldb", {});
}

QStringList DataDir::tableWordings(const QString& folder) const {
    Database db;
    QStringList ids;
    EXPECT_TRUE(db.open(path(folder + ".mdb")));
    db.select("Select Id from THEMES", {},
              [&](const Database::Row& row) { ids << row.value(0).toString(); });
    return ids;
}

// The tenth added to the size covers the line ends: the shortest line takes 24 bytes but 23
// characters, a loss of about 4 percent, so the document still reaches groupedFrom.
QByteArray DataDir::groupedNote() {
    QByteArray note;
    // Its line ends are two bytes each, one character each in the document.
    for (int i = 0; note.size() < NoteDocument::groupedFrom * 11 / 10; ++i) {
        note += "line " + QByteArray::number(i) + " of a large note\r\n";
    }
    return note;
}

} // namespace qb::test
