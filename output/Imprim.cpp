#include "output/Imprim.h"

#include "core/CallingWindows.h"
#include "output/DialogFrame.h"
#include "platform/printing/PrintControl.h"
#include "platform/widgets/CaptionBar.h"
#include "platform/widgets/CommonDialog.h"
#include "platform/widgets/Panel3D.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

#include <cmath>
#include <limits>

namespace qb {
namespace {

const QColor darkBlue(0, 0, 128);

FormDialog::Design design() {
    return {.name = "IMPRIM",
            .title = Imprim::title,
            .widthTwips = Imprim::widthTwips,
            .heightTwips = Imprim::heightTwips,
            .leftTwips = dialogframe::rightOfCallerTwips,
            .topTwips = dialogframe::belowCallerTwips};
}

} // namespace

Imprim::Imprim(const CallingWindow& caller, PrintControl& printer, DialogHost& host)
    : FormDialog(&caller.window, design()), printer_(printer), host_(host) {
    vsInForm1 = form_.captionBar();
    vsInForm1->setIcon(dialogframe::printerPicture());
    using namespace form;
    const Control controls[] = {
        {.member = Panel3D1,
         .name = "Panel3D1",
         .caption = copiesCaption,
         .at = {120, 90, 2160, 330},
         .font = bold8,
         .fore = Qt::black,
         .back = lightGrey},
        {.member = NBC,
         .name = "NBC",
         .at = {2400, 90, 1095, 330},
         .font = bold9,
         .accessibleName = "Number of copies"},
        {.member = Tous,
         .name = "Tous",
         .caption = allCaption,
         .at = {120, 510, 3375, 285},
         .font = bold8,
         .fore = Qt::black,
         .back = lightGrey},
        {.member = ChConfig,
         .name = "ChConfig",
         .caption = configCaption,
         .at = {120, 870, 3375, 330},
         .font = bold8},
        {.member = Frame3D1,
         .name = "Frame3D1",
         .caption = frameCaption,
         .at = {120, 1275, 3375, 975},
         .font = bold8,
         .fore = Qt::black,
         .back = lightGrey},
        {.member = Imprimante,
         .name = "Imprimante",
         .in = Frame3D1,
         .at = {120, 255, 3135, 225},
         .font = plain8,
         .fore = darkBlue,
         .back = lightGrey,
         .role = "Printer"},
        {.member = DPI,
         .name = "DPI",
         .in = Frame3D1,
         .at = {120, 480, 3135, 225},
         .font = plain8,
         .fore = darkBlue,
         .back = lightGrey,
         .role = "Resolution"},
        {.member = Orientation,
         .name = "Orientation",
         .caption = orientationText,
         .in = Frame3D1,
         .at = {120, 705, 3135, 225},
         .font = plain8,
         .fore = darkBlue,
         .back = lightGrey},
        {.member = Command3D1,
         .name = "Command3D1",
         .caption = printCaption,
         .at = {240, 2310, 1335, 780},
         .font = bold8,
         .picture = dialogframe::printerPicture()},
        {.member = AnnulerImp,
         .name = "AnnulerImp",
         .caption = cancelCaption,
         .at = {2040, 2520, 1335, 375},
         .font = bold8},
    };
    form_.add(controls);
    NBC->setText("1");
    NBC->setAlignment(Qt::AlignCenter);
    showPrinter();

    connect(ChConfig, &QPushButton::clicked, this, [this] {
        CommonDialog dialogue1(host_, this);
        if (dialogue1.showPrinter(printer_.printer())) {
            printer_.followPrinterChoice();
            // The frame tells where the pages go, so it follows the choice.
            showPrinter();
        }
    });
    connect(Command3D1, &QToolButton::clicked, this, &Imprim::print);
    connect(AnnulerImp, &QPushButton::clicked, this, &QDialog::reject);
}

void Imprim::showPrinter() {
    Imprimante->setText(printer_.device());
    Imprimante->setToolTip(printer_.device());
    DPI->setText(QString::number(printer_.resolution()) + dpiSuffix);
}

// Reads the number at the start of the text and ignores what follows: "12 pages" gives 12, "1e3"
// gives 1000, and empty text or "abc" gives 0.
qint64 Imprim::copiesOf(const QString& text) {
    static const QRegularExpression number(R"(^\s*([+-]?\s*(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?))");
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch()) {
        return 0;
    }
    const double value = match.captured(1).remove(' ').toDouble();
    // Far beyond any number of copies: held at the range ends, never wrapped.
    constexpr double limit = 1e15;
    // Clamping comes before rounding because llround has no defined result for a value outside its
    // integer type. Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    return std::llround(std::clamp(value, -limit, limit));
}

void Imprim::keyPressEvent(QKeyEvent* event) {
    // The print button is the dialog's default button: Enter prints, wherever the focus is, as
    // Escape cancels.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        Command3D1->click();
        return;
    }
    FormDialog::keyPressEvent(event);
}

void Imprim::print() {
    const qint64 copies = copiesOf(NBC->text());
    // More copies than the count can hold is refused rather than wrapped into another number.
    if (copies > std::numeric_limits<qint16>::max()) {
        choices_ = {};
    } else {
        choices_.go = 1;
        // At the lower end the count is held instead, so -40000 becomes -32768; zero and smaller
        // negative counts pass through unchanged.
        choices_.copies = qint16(std::max<qint64>(copies, std::numeric_limits<qint16>::min()));
        choices_.printAll = Tous->isChecked() ? -1 : 0;
    }
    // The dialog is accepted even when the count was refused, so its result alone does not say
    // whether to print; go does.
    accept();
}

} // namespace qb
