#pragma once

#include <QString>
#include <QStringList>

namespace qb {

class Files;
class ThemeList;
struct ProgramState;

// One change of the theme list: the entry in the list model and the list file written from it.
// While it runs, themes.old holds the list file as it was and the list file the list as it is
// meant to become; if the program stops in between, the next start rebuilds the list from the
// database, which is written last. A change that is not finished undoes itself when it goes out
// of scope: the old list file and the old entries come back, and the files it made go.
class ThemeListChange {
public:
    ThemeListChange(ThemeList& list, Files& files, const ProgramState& state);
    ~ThemeListChange();
    ThemeListChange(const ThemeListChange&) = delete;
    ThemeListChange& operator=(const ThemeListChange&) = delete;

    // Each makes one change of the list and writes the list file; false when the file could not
    // be written, and the list is then as it was. One change per object.
    bool insert(const QString& wording);
    bool remove(int index);
    bool rename(int index, const QString& wording);
    // Where the inserted or renamed entry stands now.
    int position() const { return position_; }

    // A file this change made, which goes again if the change does not land.
    void madeFile(const QString& path) { made_ << path; }
    // The change has landed in the database: the old list goes.
    void finish();

private:
    enum class Made { Nothing, Insert, Remove, Rename };

    bool write(Made made);
    // Puts the entry back as it was before the change.
    void undoEntry();

    ThemeList& list_;
    Files& files_;
    QString listPath_;
    QString backupPath_;
    Made entryChange_ = Made::Nothing;
    // The entry removed, or the wording the renamed entry had.
    QString previous_;
    QStringList made_;
    int position_ = -1;
    bool finished_ = false;
};

} // namespace qb
