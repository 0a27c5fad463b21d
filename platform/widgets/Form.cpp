#include "platform/widgets/Form.h"

#include "platform/widgets/Accessible.h"
#include "platform/widgets/ComboAccessible.h"
#include "platform/widgets/ControlLook.h"
#include "platform/widgets/Panel3D.h"
#include "platform/widgets/Twips.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <vector>

namespace qb::form {
namespace {

// The window's own surface, with the decorative lines of its design.
class Surface : public QWidget {
public:
    // Copies the lines, because a span owns nothing and painting goes on long after the caller's
    // array may be gone.
    Surface(QWidget* parent, std::span<const Line> lines)
        : QWidget(parent), lines_(lines.begin(), lines.end()) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        for (const Line& l : lines_) {
            p.setPen(l.colour);
            p.drawLine(twips::point(l.x1, l.y1), twips::point(l.x2, l.y2));
        }
    }

private:
    std::vector<Line> lines_;
};

// Panel3D derives from QLabel, so panels take the label branch; a widget of any other kind ignores
// the caption.
void setCaption(QWidget* w, const QString& caption) {
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        button->setText(caption);
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        label->setText(caption);
    } else if (auto* frame = qobject_cast<Frame3D*>(w)) {
        frame->setCaption(caption);
    }
}

void dress(QWidget* w, const Control& row) {
    if (auto* button = qobject_cast<QPushButton*>(w)) {
        // Enter belongs to the text box where there is one; no button takes it on its own.
        button->setAutoDefault(false);
    }
    if (auto* button = qobject_cast<QAbstractButton*>(w);
        button != nullptr && !row.picture.isNull()) {
        button->setIcon(row.picture);
        button->setIconSize(QSize(32, 32));
    }
    if (auto* button = qobject_cast<QToolButton*>(w)) {
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    }
    if (auto* label = qobject_cast<QLabel*>(w)) {
        if (row.bordered) {
            label->setFrameStyle(QFrame::Box | QFrame::Plain);
            label->setAlignment(Qt::AlignCenter);
        }
        // Runs after the bordered case, so an explicit alignment wins: a bordered row with
        // Qt::AlignRight ends up right-aligned, not centred.
        if (row.align != Qt::Alignment()) {
            label->setAlignment(row.align);
        }
    }
}

// A control made of parts (a combo's edit field and list) lends its name to each part the user
// reaches, by the keyboard or by a click, since that is what a screen reader announces.
void nameParts(QWidget* control, const QString& name) {
    for (QWidget* part : control->findChildren<QWidget*>()) {
        // An item view counts even when it refuses the focus, as the list of a SimpleCombo does,
        // because it can still be clicked.
        const bool reached =
            part->focusPolicy() != Qt::NoFocus || qobject_cast<QAbstractItemView*>(part) != nullptr;
        // A part that already has a name keeps it.
        if (reached && qobject_cast<QScrollBar*>(part) == nullptr &&
            part->accessibleName().isEmpty()) {
            part->setAccessibleName(name);
        }
    }
}

// A control that shows a text is heard as it is seen: its name is its text, Qt's own default,
// which follows every change; what the control is, and its tip, go in its description.
bool showsText(const QWidget* w) {
    return qobject_cast<const QLabel*>(w) != nullptr || qobject_cast<const Frame3D*>(w) != nullptr;
}

void describe(QWidget* w, const Control& row, const QString& caption) {
    QStringList description;
    if (row.role != nullptr) {
        description << QString::fromUtf8(row.role) + QLatin1Char('.');
    }
    if (row.tip != nullptr) {
        w->setProperty(tipProperty, QString::fromUtf8(row.tip));
        description << QString::fromUtf8(row.tip);
    }
    if (!description.isEmpty()) {
        w->setAccessibleDescription(description.join(QLatin1Char(' ')));
    }
    if (showsText(w) && row.accessibleName == nullptr) {
        return;
    }
    const QString name =
        row.accessibleName != nullptr ? QString::fromUtf8(row.accessibleName) : caption;
    w->setAccessibleName(name);
    nameParts(w, name);
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        accessible::nameByItsName(*combo);
    }
}

} // namespace

Form::Form(QWidget& window, int widthTwips, int heightTwips, CaptionBar::Buttons buttons,
           std::span<const Line> lines) {
    window.setFixedSize(twips::toPx(widthTwips), twips::toPx(heightTwips));
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    captionBar_ = new CaptionBar(&window, buttons);
    captionBar_->setProperty(controlProperty, true);
    column->addWidget(captionBar_);
    surface_ = new Surface(&window, lines);
    surface_->setObjectName("Surface");
    look::colour(surface_, Qt::black, lightGrey);
    column->addWidget(surface_, 1);
}

void Form::add(std::span<const Control> controls) {
    for (const Control& row : controls) {
        QWidget* parent = row.in.isSet() ? row.in.get() : surface_;
        QWidget* w = row.member.make(parent);
        row.member.store(w);
        w->setObjectName(QString::fromUtf8(row.name));
        w->setGeometry(twips::rect(row.at.left, row.at.top, row.at.width, row.at.height));
        if (row.font.points > 0) {
            w->setFont(look::arial(row.font.points, row.font.bold));
        }
        if (row.back.isValid()) {
            look::colour(w, row.fore, row.back);
        }
        const QString caption = row.caption != nullptr ? QString::fromUtf8(row.caption) : QString();
        if (row.caption != nullptr) {
            setCaption(w, caption);
        }
        dress(w, row);
        if (row.helpContext != 0) {
            w->setProperty(helpContextProperty, row.helpContext);
        }
        w->setProperty(controlProperty, true);
        if (row.underlay) {
            w->setProperty(underlayProperty, true);
        }
        describe(w, row, caption);
    }
    // States last: a panel disabled in the table disables the controls placed in it afterwards.
    for (const Control& row : controls) {
        QWidget* w = row.member.get();
        if (row.state == State::Disabled) {
            w->setEnabled(false);
        } else if (row.state == State::Hidden) {
            w->hide();
        }
    }
}

} // namespace qb::form
