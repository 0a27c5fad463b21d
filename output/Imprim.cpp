#include "output/Imprim.h"

#include "core/CallingWindows.h"
#include "output/DialogFrame.h"
#include "platform/CaptionBar.h"
#include "platform/CommonDialog.h"
#include "platform/ControlLook.h"
#include "platform/Panel3D.h"
#include "platform/PrintControl.h"
#include "platform/Twips.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

#include <cmath>
#include <limits>

namespace qb {
namespace {

const QColor lightGrey(192, 192, 192);
const QColor darkBlue(0, 0, 128);

QLabel* frameLabel(QWidget* parent, const char* name, const QString& text, QRect geometry) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(geometry);
    l->setFont(look::arial(8.25, false));
    look::colour(l, darkBlue, lightGrey);
    return l;
}

} // namespace

Imprim::Imprim(const CallingWindow& caller, PrintControl& printer, DialogHost& host)
    : QDialog(&caller.window), printer_(printer), host_(host) {
    setObjectName("IMPRIM");
    QWidget* surface =
        dialogframe::build(*this, caller, title, dialogframe::printerPicture(), vsInForm1);
    using twips::rect;

    Panel3D1 = new Panel3D(copiesCaption, surface);
    Panel3D1->setObjectName("Panel3D1");
    Panel3D1->setGeometry(rect(120, 90, 2160, 330));
    Panel3D1->setFont(look::arial(8.25, true));
    look::colour(Panel3D1, Qt::black, lightGrey);
    NBC = new QLineEdit("1", surface);
    NBC->setObjectName("NBC");
    NBC->setGeometry(rect(2400, 90, 1095, 330));
    NBC->setFont(look::arial(9.75, true));
    NBC->setAlignment(Qt::AlignCenter);

    Tous = new QCheckBox(allCaption, surface);
    Tous->setObjectName("Tous");
    Tous->setGeometry(rect(120, 510, 3375, 285));
    Tous->setFont(look::arial(8.25, true));
    look::colour(Tous, Qt::black, lightGrey);

    ChConfig = dialogframe::button(surface, "ChConfig", configCaption, rect(120, 870, 3375, 330));

    Frame3D1 = new Frame3D(frameCaption, surface);
    Frame3D1->setObjectName("Frame3D1");
    Frame3D1->setGeometry(rect(120, 1275, 3375, 975));
    Frame3D1->setFont(look::arial(8.25, true));
    look::colour(Frame3D1, Qt::black, lightGrey);
    Imprimante = frameLabel(Frame3D1, "Imprimante", printer.device(), rect(120, 255, 3135, 225));
    Imprimante->setToolTip(printer.device());
    DPI = frameLabel(Frame3D1, "DPI", QString::number(printer.resolution()) + dpiSuffix,
                     rect(120, 480, 3135, 225));
    Orientation = frameLabel(Frame3D1, "Orientation", orientationText, rect(120, 705, 3135, 225));

    Command3D1 =
        dialogframe::pictureButton(surface, "Command3D1", printCaption, rect(240, 2325, 1335, 750),
                                   dialogframe::printerPicture());
    AnnulerImp =
        dialogframe::button(surface, "AnnulerImp", cancelCaption, rect(2040, 2520, 1335, 375));

    connect(ChConfig, &QPushButton::clicked, this, [this] {
        // The labels of the frame keep what they showed when the dialog opened.
        CommonDialog dialogue1(host_, this);
        if (dialogue1.showPrinter(printer_.printer())) {
            printer_.followPrinterChoice();
        }
    });
    connect(Command3D1, &QToolButton::clicked, this, &Imprim::print);
    connect(AnnulerImp, &QPushButton::clicked, this, &QDialog::reject);
}

qint64 Imprim::copiesOf(const QString& text) {
    static const QRegularExpression number(R"(^\s*([+-]?\s*(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?))");
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch()) {
        return 0;
    }
    const double value = match.captured(1).remove(' ').toDouble();
    // Far beyond any number of copies: held at the range ends, never wrapped.
    constexpr double limit = 1e15;
    return std::llround(std::clamp(value, -limit, limit));
}

void Imprim::print() {
    const qint64 copies = copiesOf(NBC->text());
    // More copies than the count can hold is refused rather than wrapped into another number.
    if (copies > std::numeric_limits<qint16>::max()) {
        choices_ = {};
    } else {
        choices_.go = 1;
        choices_.copies = qint16(std::max<qint64>(copies, std::numeric_limits<qint16>::min()));
        choices_.printAll = Tous->isChecked() ? -1 : 0;
    }
    accept();
}

} // namespace qb
