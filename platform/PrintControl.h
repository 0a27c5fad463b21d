#pragma once

#include <QPageLayout>

namespace qb {

// The print control. Its page orientation is found at start-up and put back at quit.
class PrintControl {
public:
    QPageLayout::Orientation orientation() const { return orientation_; }
    void setOrientation(QPageLayout::Orientation orientation) { orientation_ = orientation; }

private:
    QPageLayout::Orientation orientation_ = QPageLayout::Portrait;
};

} // namespace qb
