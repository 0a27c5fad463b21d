#pragma once

#include "platform/sound/WaveDevice.h"

#include <QWidget>

class QToolButton;

namespace qb {

// The multimedia control's row of five push buttons: each gives its command to the device, and
// is on only while the device can take it.
class WaveDeviceButtons : public QWidget {
    Q_OBJECT
public:
    explicit WaveDeviceButtons(WaveDevice& device, QWidget* parent = nullptr);

    QToolButton* button(WaveDevice::Button which) const { return buttons_[int(which)]; }

private:
    void showState();

    WaveDevice& device_;
    QToolButton* buttons_[WaveDevice::buttonCount] = {};
};

} // namespace qb
