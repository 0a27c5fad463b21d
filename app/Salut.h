#pragma once

#include <QDialog>

namespace qb {

class CaptionBar;

// The splash and about window.
class Salut : public QDialog {
    Q_OBJECT
public:
    static constexpr int widthTwips = 4485;
    static constexpr int heightTwips = 3210;

    explicit Salut(QWidget* parent = nullptr);
};

} // namespace qb
