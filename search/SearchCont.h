#pragma once

#include "platform/widgets/FormDialog.h"

class QLabel;
class QPushButton;

namespace qb {

// Asks whether to go on to the next occurrence.
class SearchCont : public FormDialog {
    Q_OBJECT
public:
    static constexpr char title[] = "Search...";
    static constexpr char continueCaption[] = "Continue";
    static constexpr char cancelCaption[] = "Cancel";

    // Placed over the window that asks, which is also its parent.
    explicit SearchCont(QWidget* parent = nullptr);

    // 1 to continue, 0 to stop.
    qint16 answer() const { return answer_; }

    QLabel* Image1;
    QPushButton* Command3D1;
    QPushButton* Command3D2;

private:
    qint16 answer_ = 0;
};

} // namespace qb
