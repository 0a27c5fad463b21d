#pragma once

#include <QWidget>

namespace qb {

class CaptionBar;

// The notice shown while a theme is being printed: a small window, centred on the screen, whose
// caption bar says so. It is not modal.
class FeuilleImp : public QWidget {
    Q_OBJECT
public:
    static constexpr char caption[] = "Printing ...";
    static constexpr int widthTwips = 5280;
    static constexpr int heightTwips = 855;

    explicit FeuilleImp(QWidget* parent = nullptr);

    // Shows the window and paints it at once, before the printing takes the event loop.
    void showNow();

    CaptionBar* vsInForm1;
};

} // namespace qb
