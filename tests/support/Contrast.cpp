/*
 * Renders the window once as it stands, then once more for each caption with that control's text
 * colours changed, and compares the two pictures pixel by pixel. Pixels that differ are the
 * letters; the ones between them that stay the same give the background. The strongest letter
 * pixel is then measured against that background. Since one plain picture serves every caption,
 * each control must get its palette back before the next is marked.
 */
#include "tests/support/Contrast.h"

#include "platform/widgets/Panel3D.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QWidget>

#include <cmath>

namespace qb::test {
namespace {

// Turns a channel of 0 to 255 into linear light. Dark values lie on a straight line, the rest on a
// power curve: 10 / 255 = 0.0392 still takes the line, 11 / 255 = 0.0431 the curve.
double channel(int value) {
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so black gives 0 and white 1.
double luminance(const QColor& c) {
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

// The text a caption control shows, empty when it shows none.
QString captionOf(const QWidget* w) {
    if (const auto* frame = qobject_cast<const Frame3D*>(w)) {
        return frame->caption();
    }
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        // A label that shows a picture counts as having no caption, and captionsBelow passes over
        // it.
        return label->pixmap().isNull() ? label->text().trimmed() : QString();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        return button->text().trimmed();
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
        return combo->currentText().trimmed();
    }
    return {};
}

QImage picture(QWidget& window, qreal pixelRatio) {
    // The image is sized in device pixels: a window of 400 by 300 at a ratio of 1.5 gives 600 by
    // 450.
    QImage image(window.size() * pixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::white);
    window.render(&image);
    return image;
}

// The colours a control draws its text in, all changed to one no window of ours uses.
void markText(QWidget& w) {
    QPalette marked = w.palette();
    // Which group is drawn depends on the state of the window and the control, so the colour is
    // set in each of them.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                          QPalette::BrightText, QPalette::HighlightedText}) {
            marked.setColor(group, role, QColor(255, 0, 255));
        }
    }
    w.setPalette(marked);
}

} // namespace

// The lighter colour goes on top, so the order of the arguments does not matter and the result is
// at least 1: black and white give 1.05 / 0.05 = 21.
double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QStringList captionsBelow(QWidget& window, double ratio, qreal pixelRatio) {
    QStringList faults;
    const QImage shown = picture(window, pixelRatio);
    for (QWidget* w : window.findChildren<QWidget*>()) {
        const QString caption = captionOf(w);
        if (caption.isEmpty() || !w->isVisibleTo(&window) || !w->isEnabled()) {
            continue;
        }
        const QString name =
            (w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName()) +
            " \"" + caption + "\"";
        const QPalette own = w->palette();
        const bool hadOwn = w->testAttribute(Qt::WA_SetPalette);
        markText(*w);
        const QImage marked = picture(window, pixelRatio);
        if (hadOwn) {
            w->setPalette(own);
        } else {
            // An empty palette lets the control inherit its colours again; setting the saved one
            // would pin them as its own.
            w->setPalette(QPalette());
        }
        const QRect place(w->mapTo(&window, QPoint(0, 0)) * pixelRatio, w->size() * pixelRatio);
        QList<QPoint> text;
        QRect around;
        for (int y = place.top(); y <= place.bottom(); ++y) {
            for (int x = place.left(); x <= place.right(); ++x) {
                if (shown.pixel(x, y) != marked.pixel(x, y)) {
                    text << QPoint(x, y);
                    around |= QRect(x, y, 1, 1);
                }
            }
        }
        // Nothing changed with the palette, so there is nothing to measure; the caption is
        // reported rather than passed.
        if (text.isEmpty()) {
            faults << name + ": no text found";
            continue;
        }
        // The background is what lies between the letters: around them a face may already give
        // way to its frame.
        QHash<QRgb, int> counts;
        for (int y = around.top(); y <= around.bottom(); ++y) {
            for (int x = around.left(); x <= around.right(); ++x) {
                if (shown.pixel(x, y) == marked.pixel(x, y)) {
                    ++counts[shown.pixel(x, y)];
                }
            }
        }
        QRgb background = 0;
        int most = -1;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            if (it.value() > most) {
                most = it.value();
                background = it.key();
            }
        }
        // Smoothed letter edges blend into the background and measure too low, so the pixel with
        // the highest contrast stands for the ink.
        double best = 1;
        QRgb ink = 0;
        for (const QPoint& p : text) {
            const double measured = contrast(QColor(shown.pixel(p)), QColor(background));
            if (measured > best) {
                best = measured;
                ink = shown.pixel(p);
            }
        }
        if (best < ratio) {
            // A fault reads like: okButton "OK": 2.17:1, #808080 on #c0c0c0.
            faults << QString("%1: %2:1, %3 on %4")
                          .arg(name)
                          .arg(best, 0, 'f', 2)
                          .arg(QColor(ink).name(), QColor(background).name());
        }
    }
    return faults;
}

} // namespace qb::test
