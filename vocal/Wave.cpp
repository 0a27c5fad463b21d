/*
 * Builds the recorder dialog and keeps its line of text in step with the file and the sound
 * devices. The constructor lays out a caption bar above a surface that carries the text panel, the
 * device's buttons, and Quit, Save and Erase, whose clicks are left for the owner to connect. The
 * owner calls showState after opening the device, and a change of devices calls it again. Key and
 * close events are intercepted, so that F1 asks for help and neither Escape nor a close request
 * ends the dialog.
 */
#include "vocal/Wave.h"

#include "platform/sound/WaveDevice.h"
#include "platform/sound/ui/WaveDeviceButtons.h"
#include "platform/widgets/CaptionBar.h"
#include "platform/widgets/ControlLook.h"
#include "platform/widgets/Panel3D.h"
#include "platform/widgets/Twips.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace qb {
namespace {

const QColor lightGrey(192, 192, 192);

QPushButton* button(QWidget* parent, const char* name, const char* caption, QRect geometry,
                    const QFont& font) {
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(geometry);
    b->setFont(font);
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then press
    // one of these.
    b->setAutoDefault(false);
    b->setProperty("helpContext", Wave::helpContext);
    return b;
}

} // namespace

Wave::Wave(QWidget* mainWindow, QPoint startPosition, Files& files, const WaveCodec& codec,
           AudioBackend* audio)
    : QDialog(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("Wave");
    setWindowTitle(caption);
    // Modal over the main window only, so that the help window opened by F1 here stays usable.
    setWindowModality(Qt::WindowModal);
    setFont(look::arial(8.25, true));
    vsInForm1 = new CaptionBar(this);
    vsInForm1->setCaption(caption);
    vsInForm1->setIcon(QIcon(":/envelope.ico"));
    // Only the inside height is in twips; the caption bar's height is added in pixels, after the
    // conversion.
    setFixedSize(twips::toPx(widthTwips), twips::toPx(insideHeightTwips) + CaptionBar::heightPlain);
    // Where the main window stood at start-up, even when it has moved since.
    move(twips::point(startPosition.x() + leftTwips, startPosition.y() + topTwips));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(vsInForm1);
    auto* surface = new QWidget(this);
    surface->setObjectName("Surface");
    look::colour(surface, Qt::black, lightGrey);
    column->addWidget(surface, 1);
    using twips::rect;

    Panel3D1 = new Panel3D(buttonWords, surface);
    Panel3D1->setObjectName("Panel3D1");
    Panel3D1->setGeometry(rect(0, 0, 5175, 270));
    Panel3D1->setFont(look::arial(8.25, false));
    Panel3D1->setWordWrap(false);
    Panel3D1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    look::colour(Panel3D1, Qt::black, lightGrey);

    device = new WaveDevice(files, codec, audio, this);
    MMControl1 = new WaveDeviceButtons(*device, surface);
    MMControl1->setObjectName("MMControl1");
    MMControl1->setGeometry(rect(90, 285, 3555, 330));
    MMControl1->setProperty("helpContext", helpContext);

    Quit = button(surface, "Quit", "Quit", rect(4320, 0, 870, 225), look::arial(8.25, false));
    Save = button(surface, "Save", "S", rect(4320, 255, 390, 345), look::arial(12, true));
    Erase = button(surface, "Erase", "E", rect(4800, 255, 390, 345), look::arial(12, true));
    // Their captions are initials; a screen reader says the whole word.
    Save->setAccessibleName(QStringLiteral("Save"));
    Erase->setAccessibleName(QStringLiteral("Erase"));

    // Tab follows the numbers of the device buttons, then goes to Quit, Erase and Save, although
    // Save stands to the left of Erase.
    QWidget* previous = MMControl1->button(WaveDevice::Button::Rewind);
    for (int i = 1; i < WaveDevice::buttonCount; ++i) {
        QWidget* next = MMControl1->button(WaveDevice::Button(i));
        setTabOrder(previous, next);
        previous = next;
    }
    setTabOrder(previous, Quit);
    setTabOrder(Quit, Erase);
    setTabOrder(Erase, Save);

    // New devices say nothing about the file, so the last verdict on it is passed again.
    connect(device, &WaveDevice::devicesChanged, this, [this] { showState(unreadable_); });
}

// An unreadable file outranks missing devices. The case of both devices missing is tested before
// the single ones, because !in alone would match it and show noInput instead of noDevice.
void Wave::showState(bool unreadableFile) {
    unreadable_ = unreadableFile;
    const bool in = device->canRecord();
    const bool out = device->canPlay();
    const char* text = buttonWords;
    if (unreadableFile) {
        text = unreadable;
    } else if (!in && !out) {
        text = noDevice;
    } else if (!in) {
        text = noInput;
    } else if (!out) {
        text = noOutput;
    }
    Panel3D1->setText(QString::fromLatin1(text));
}

void Wave::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        int context = 0;
        // A widget without the property yields 0, so the climb goes on through its parents: focus
        // on a part of MMControl1 with no number of its own ends at 150. If nothing has the focus,
        // 0 is sent.
        for (QWidget* w = focusWidget(); w != nullptr && context == 0; w = w->parentWidget()) {
            context = w->property("helpContext").toInt();
        }
        emit helpRequested(context);
        return;
    }
    // Quit is the only way out: Escape does not close the window.
    if (event->key() == Qt::Key_Escape) {
        return;
    }
    QDialog::keyPressEvent(event);
}

// Refuses close requests from the window system. Quit is not affected, since accept() ends the
// dialog without passing through this handler.
void Wave::closeEvent(QCloseEvent* event) {
    event->ignore();
}

} // namespace qb
