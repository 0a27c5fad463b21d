#pragma once

#include "core/Services.h"

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

namespace qb {

class Wave;
struct ProgramState;

// The vocal comment of the current theme: shows the recorder Wave over the main window, saves and
// erases the comment file, and says whenever the file may have come or gone, so that the main
// window's indicator keeps in step with it.
class VocalRecorder : public QObject {
    Q_OBJECT
public:
    static constexpr char saveFailed[] = "The vocal comment could not be saved!";
    static constexpr char nothingRecorded[] = "Nothing has been recorded: nothing was saved.";
    static constexpr char eraseFailed[] = "The vocal comment could not be erased!";
    static constexpr char eraseNotConfirmed[] =
        "Disk error: the vocal comment was erased, but the disk did not confirm it.";

    // commentPath gives the path of the current theme's comment file.
    VocalRecorder(QWidget& mainWindow, std::function<QString()> commentPath, ProgramState& state,
                  Services services, QObject* parent = nullptr);

    // Shows Wave on the current theme's comment until the user quits it.
    void open();

signals:
    // true while Wave is shown: the main window hides its date and time meanwhile.
    void recorderShown(bool shown);
    void helpRequested(int context);
    // After a save or an erase: the comment's file may have come or gone.
    void commentChanged();

private:
    void openDevice(Wave& wave);
    void save(Wave& wave);
    void erase(Wave& wave);
    void tell(Wave& wave, const char* text);

    QWidget& mainWindow_;
    std::function<QString()> commentPath_;
    ProgramState& state_;
    Services services_;
};

} // namespace qb
