#pragma once

#include <QDialog>
#include <QPoint>

class QPushButton;

namespace qb {

class AudioBackend;
class CaptionBar;
class Files;
class Panel3D;
class WaveDevice;
class WaveDeviceButtons;
struct WaveCodec;

// The vocal comment recorder: the multimedia control with the words above its buttons, and Save,
// Erase and Quit. Quit is its only way out. What the buttons do is VocalRecorder's.
class Wave : public QDialog {
    Q_OBJECT
public:
    static constexpr int widthTwips = 5295;
    // The controls need 615 twips below the caption bar, which is taller than the 120 twips the
    // window was drawn for; the window grows by the difference.
    static constexpr int insideHeightTwips = 615;
    // From the main window's place at start-up.
    static constexpr int leftTwips = 4000;
    static constexpr int topTwips = 6360;
    static constexpr int helpContext = 150;
    static constexpr char caption[] = "Vocal comment ";
    static constexpr char buttonWords[] =
        "     Rewind     Play       Pause       Stop     Record   ";
    static constexpr char noInput[] = "No sound input: recording is off.";
    static constexpr char noOutput[] = "No sound output: playing is off.";
    static constexpr char noDevice[] = "No sound device: recording and playing are off.";
    static constexpr char unreadable[] = "This vocal comment cannot be read.";

    // startPosition: the main window's left and top after its centring at start-up, in twips.
    Wave(QWidget* mainWindow, QPoint startPosition, Files& files, const WaveCodec& codec,
         AudioBackend* audio);

    // The words above the buttons, or what keeps them from working: a file that cannot be read,
    // a missing input or output device.
    void showState(bool unreadableFile);

    CaptionBar* vsInForm1;
    Panel3D* Panel3D1;
    // The sound the control records and plays; MMControl1 is its row of buttons.
    WaveDevice* device;
    WaveDeviceButtons* MMControl1;
    QPushButton* Quit;
    QPushButton* Save;
    QPushButton* Erase;

signals:
    // F1: the help topic of the focused control.
    void helpRequested(int context);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool unreadable_ = false;
};

} // namespace qb
