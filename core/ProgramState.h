#pragma once

#include <QByteArray>
#include <QPageLayout>
#include <QPoint>
#include <QString>

namespace qb {

// The note editor's appearance as a folder keeps it. Styles and font keep the text they were read
// as, so a file rewritten without change reads the same.
struct AppearanceSettings {
    struct Style {
        int value = 0; // 0 off, -1 on
        QString text = "False";
    };
    Style bold, italic, underline, strikethru;
    QString fontName = "Arial";
    QString fontSize = "8.25";
    // Colour numbers; written with their sign position.
    qint32 foreColor = 0, backColor = 0, selForeColor = 0, selBackColor = 0;
};

// What the whole program shares for its whole run.
struct ProgramState {
    QString programDir; // the executable's directory: help file and icons
    QString baseDir;    // the data directory, ending with '/'
    QString currentFolder;
    qint32 counter = 0;
    QString counterText = "0";
    QByteArray carried; // registry line 3, kept byte for byte
    QString importDir;
    AppearanceSettings appearance;
    // The size the note is shown in: the appearance's while it names one, otherwise the size shown
    // before, at first the note editor's own (8.25 points, as the main window lays it out).
    double noteFontSize = 8.25;
    QString newFolderName;
    QString chosenFolder;
    int nameRetry = 0;
    // The system asked the program to end: no dialog is asked again.
    bool ending = false;
    QPageLayout::Orientation savedOrientation = QPageLayout::Portrait;
    QPoint startPosition; // twips
    QString macroFileName;
    // A folder delete or create stopped half-way, or a start could not finish what an earlier
    // run left: only a start that looks through the whole data directory takes it up.
    bool leftForNextStart = false;

    QString path(const QString& fileName) const { return baseDir + fileName; }
    QString folderFile(const QString& extension) const {
        return baseDir + currentFolder + extension;
    }
};

} // namespace qb
