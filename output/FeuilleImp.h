#pragma once

#include <QWidget>

#include <functional>

class QPushButton;

namespace qb {

class CaptionBar;

// The notice shown while a theme is being printed: a small window, centred on the screen, whose
// caption bar says so. It is not a dialog: printing goes on while it shows. It is the one window
// that takes input meanwhile, so its Cancel button (or closing it) can stop the printing.
class FeuilleImp : public QWidget {
    Q_OBJECT
public:
    static constexpr char caption[] = "Printing ...";
    static constexpr char cancelCaption[] = "Cancel";
    static constexpr int widthTwips = 5280;
    static constexpr int heightTwips = 855;

    FeuilleImp(QWidget* parent, std::function<void()> cancel);

    // Shows the window and paints it at once, before the printing takes the event loop.
    void showNow();

    CaptionBar* vsInForm1;
    QPushButton* Abandon;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::function<void()> cancel_;
};

} // namespace qb
