#pragma once

#include <QColor>
#include <QDialog>

class QColorDialog;

namespace qb {

// The colour dialog: one colour, from the basic colours, the custom ones or any mixed by hand.
class ColorDialogWindow : public QDialog {
    Q_OBJECT
public:
    explicit ColorDialogWindow(QWidget* parent = nullptr);

    void setCurrentColor(const QColor& color);
    QColor currentColor() const;

private:
    QColorDialog* colors_;
};

} // namespace qb
