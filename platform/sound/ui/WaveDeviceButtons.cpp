/*
 * Builds a row of tool buttons and ties it to a WaveDevice in both directions. Clicks call the
 * device's slots directly, and the device's changed signal makes showState() ask again which
 * commands are allowed. The widget keeps only a reference, so the device has to outlive it.
 */
#include "platform/sound/ui/WaveDeviceButtons.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace qb {
namespace {

// The name becomes the button's object name; the picture is a Qt resource path.
struct ButtonLook {
    const char* name;
    const char* picture;
};
// Left to right, as the control shows them.
constexpr ButtonLook buttonLooks[WaveDevice::buttonCount] = {
    {"Rewind", ":/wave_rewind.ico"}, {"Play", ":/wave_play.ico"},     {"Pause", ":/wave_pause.ico"},
    {"Stop", ":/wave_stop.ico"},     {"Record", ":/wave_record.ico"},
};

} // namespace

WaveDeviceButtons::WaveDeviceButtons(WaveDevice& device, QWidget* parent)
    : QWidget(parent), device_(device) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The index serves as the WaveDevice::Button value in button() and showState(), so the table
    // above must keep the order of that enum.
    for (int i = 0; i < WaveDevice::buttonCount; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(buttonLooks[i].name);
        b->setIcon(QIcon(buttonLooks[i].picture));
        b->setIconSize(QSize(16, 16));
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        b->setFocusPolicy(Qt::StrongFocus);
        row->addWidget(b);
        buttons_[i] = b;
    }
    using Button = WaveDevice::Button;
    connect(button(Button::Rewind), &QToolButton::clicked, &device, &WaveDevice::rewind);
    connect(button(Button::Play), &QToolButton::clicked, &device, &WaveDevice::play);
    connect(button(Button::Pause), &QToolButton::clicked, &device, &WaveDevice::pause);
    connect(button(Button::Stop), &QToolButton::clicked, &device, &WaveDevice::stop);
    connect(button(Button::Record), &QToolButton::clicked, &device, &WaveDevice::record);
    connect(&device, &WaveDevice::changed, this, &WaveDeviceButtons::showState);
    // Sets the initial state, since changed is only emitted later.
    showState();
}

void WaveDeviceButtons::showState() {
    for (int i = 0; i < WaveDevice::buttonCount; ++i) {
        buttons_[i]->setEnabled(device_.isEnabled(WaveDevice::Button(i)));
    }
}

} // namespace qb
