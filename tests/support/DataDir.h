#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace qb::test {

// A data directory on disk, built file by file.
class DataDir {
public:
    DataDir();
    QString base() const { return dir_.path() + "/quillbox/"; }
    QString path(const QString& name) const { return base() + name; }
    // Where the program's printed documents go, as PDF files.
    QString printed() const { return dir_.path() + "/printed"; }
    // A directory of files from elsewhere, for the program to take in.
    QString outside() const { return dir_.path() + "/outside"; }
    void write(const QString& name, const QByteArray& bytes) const;
    QByteArray read(const QString& name) const;
    bool exists(const QString& name) const;
    // A registry naming the folder, with the counter and two empty lines.
    void writeRegistry(const QString& folder, const QByteArray& counter = "0") const;
    // A folder with the design appearance and the given wordings in its list file.
    void writeFolder(const QString& folder, const QStringList& wordings) const;

    static QByteArray designAppearance();
    // A note of numbered lines, each ended by CR LF, long enough to be held in paragraphs of
    // lines (NoteDocument::groupedFrom characters and more).
    static QByteArray groupedNote();

    struct Theme {
        QString id;
        QString abstract;
        qint64 number;
        QByteArray note;
    };
    // A folder whose list file, database rows and note files hold the themes, listed in the order
    // given.
    void writeThemeFolder(const QString& folder, const QList<Theme>& themes) const;
    // The wordings of the folder's table, in row order.
    QStringList tableWordings(const QString& folder) const;

private:
    QTemporaryDir dir_;
};

} // namespace qb::test
