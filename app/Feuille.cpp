#include "app/Feuille.h"

#include "platform/BoundText.h"
#include "platform/CaptionBar.h"
#include "platform/ControlLook.h"
#include "platform/EditorControl.h"
#include "platform/Panel3D.h"
#include "platform/SimpleCombo.h"
#include "platform/Twips.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace qb {
namespace {

using look::arial;
using look::colour;

const QColor lightGrey(192, 192, 192);
const QColor grey(128, 128, 128);
const QColor veryLightGrey(224, 224, 224);
const QColor darkBlue(0, 0, 192);
const QColor blue(0, 0, 255);
const QColor red(255, 0, 0);
const QColor navy(0, 0, 128);
const QColor cyan(0, 255, 255);

template <typename W> W* place(W* w, const char* name, QRect geometry, QFont font) {
    w->setObjectName(QString::fromUtf8(name));
    w->setGeometry(geometry);
    w->setFont(font);
    return w;
}

QPushButton* button(QWidget* parent, const char* name, const char* caption, QRect geometry,
                    QFont font, bool enabled) {
    auto* b = place(new QPushButton(QString::fromUtf8(caption), parent), name, geometry, font);
    b->setEnabled(enabled);
    return b;
}

QLabel* valueLabel(QWidget* parent, const char* name, QRect geometry, QFont font) {
    auto* l = place(new QLabel(parent), name, geometry, font);
    l->setFrameStyle(QFrame::Box | QFrame::Plain);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// The decorative lines of the window: the frame of the note area and the sunken box around the
// status line.
struct Line {
    int x1, y1, x2, y2;
    QColor colour;
};
const Line lines[] = {
    {3960, 0, 3960, 5640, grey},        {3960, 0, 9480, 0, grey},
    {3960, 960, 9480, 960, grey},       {9480, 0, 9480, 480, grey},
    {9480, 480, 9480, 5640, grey},      {3960, 5640, 9480, 5640, grey},
    {120, 5880, 3720, 5880, grey},      {120, 6200, 120, 5880, grey},
    {3720, 6200, 120, 6200, Qt::white}, {3720, 6200, 3720, 5880, Qt::white},
};

class Surface : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        for (const Line& l : lines) {
            p.setPen(l.colour);
            p.drawLine(twips::point(l.x1, l.y1), twips::point(l.x2, l.y2));
        }
    }
};

void setHelpContext(std::initializer_list<QWidget*> widgets, int context) {
    for (QWidget* w : widgets) {
        w->setProperty("helpContext", context);
    }
}

} // namespace

Feuille::Feuille(QWidget* parent) : QWidget(parent) {
    setObjectName("Feuille");
    setWindowTitle("QUILLBox 2.20");
    setFixedSize(twips::toPx(widthTwips), twips::toPx(heightTwips));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    vsInForm1 = new CaptionBar(this, CaptionBar::Buttons::Six);
    column->addWidget(vsInForm1);
    client = new Surface(this);
    client->setObjectName("Surface");
    colour(client, Qt::black, lightGrey);
    column->addWidget(client, 1);

    const QFont bold8 = arial(8.25, true);
    const QFont plain8 = arial(8.25, false);
    const QFont bold9 = arial(9.75, true);
    const QFont plain9 = arial(9.75, false);
    using twips::rect;

    Image1 = place(new QWidget(client), "Image1", rect(3960, 45, 5350, 5645), plain8);
    colour(Image1, Qt::white, navy);
    Panel3D1 = place(new Panel3D({}, client), "Panel3D1", rect(3960, 50, 5535, 800), bold8);
    colour(Panel3D1, Qt::black, lightGrey);

    Etiquette1 = place(new QLabel("Number of themes :", client), "Etiquette1",
                       rect(120, 120, 2295, 255), bold8);
    Nombre = valueLabel(client, "Nombre", rect(2520, 120, 1215, 255), bold8);
    colour(Nombre, darkBlue, lightGrey);
    Liste = place(new SimpleCombo(client), "Liste", rect(120, 480, 3615, 2175), bold8);
    colour(Liste->editField(), darkBlue, lightGrey);
    colour(Liste->listView(), darkBlue, lightGrey);
    Etiquette2 = place(new QLabel("Abstract and keywords:", client), "Etiquette2",
                       rect(120, 2640, 2055, 255), bold8);
    Détails = place(new BoundText(client), "Détails", rect(120, 2880, 3615, 975), bold8);
    colour(Détails, blue, lightGrey);
    Détails->setEnabled(false);

    Ajouter = button(client, "Ajouter", "Add", rect(120, 3960, 855, 375), bold8, true);
    Modifier = button(client, "Modifier", "Modify", rect(960, 3960, 855, 375), bold8, false);
    Supprimer = button(client, "Supprimer", "Delete", rect(1800, 3960, 855, 375), plain8, false);
    Quitter = button(client, "Quitter", "Quit", rect(2880, 3960, 855, 375), bold8, true);

    Cadre = place(new Frame3D("No search", client), "Cadre", rect(120, 4320, 3615, 1400), bold8);
    colour(Cadre, Qt::black, lightGrey);
    SQL = place(new QLineEdit(Cadre), "SQL", rect(120, 330, 3375, 360), bold9);
    colour(SQL, red, veryLightGrey);
    SQL->setEnabled(false);
    Arrière = button(Cadre, "Arrière", "<", rect(120, 720, 1455, 195), bold8, true);
    Arrière->hide();
    Avant = button(Cadre, "Avant", ">", rect(2040, 720, 1455, 195), bold8, true);
    Avant->hide();
    NbreRep = valueLabel(Cadre, "NbreRep", rect(120, 960, 3375, 360), bold9);
    colour(NbreRep, red, veryLightGrey);
    NbreRep->hide();

    Barre = place(new QLabel("Choose a theme ...", client), "Barre", rect(135, 5920, 3615, 255),
                  plain8);
    Barre->setAlignment(Qt::AlignCenter);
    colour(Barre, blue, lightGrey);

    Couper = button(client, "Couper", "Cut", rect(4080, 120, 975, 255), bold8, false);
    Copier = button(client, "Copier", "Copy", rect(5040, 120, 975, 255), bold8, false);
    Coller = button(client, "Coller", "Paste", rect(6000, 120, 975, 255), bold8, false);
    Importer = button(Panel3D1, "Importer", "Import", rect(3015, 80, 975, 255), bold8, false);
    Fontes = button(client, "Fontes", "Aspect", rect(8295, 120, 1075, 255), plain9, false);
    Annuler = button(client, "Annuler", "Cancel", rect(4080, 480, 975, 255), bold8, false);
    Rétablir = button(client, "Rétablir", "Restore", rect(5040, 480, 975, 255), bold8, false);
    Imprimer = button(client, "Imprimer", "Print", rect(6120, 480, 975, 255), plain9, false);
    Chercher = button(client, "Chercher", "Search", rect(7220, 480, 1075, 255), bold8, false);
    Remplacer = button(client, "Remplacer", "Replace", rect(8295, 480, 1075, 255), bold8, false);

    Editor = place(new EditorControl(client), "Editor", rect(3960, 840, 5400, 4845), plain8);
    Editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Editor->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Editor->setEnabled(false);

    Vocal =
        place(new Panel3D("No vocal comment", client), "Vocal", rect(4000, 5820, 3750, 735), bold8);
    Vocal->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Vocal->setIndent(8);
    colour(Vocal, Qt::black, lightGrey);
    OpenVocal = place(new QPushButton(Vocal), "OpenVocal", rect(2145, 75, 1500, 555), bold8);
    OpenVocal->setIcon(QIcon(":/envelope.ico"));
    OpenVocal->setIconSize(QSize(32, 32));
    Vocal->setEnabled(false);

    Etiquette5 = valueLabel(client, "Etiquette5", rect(7800, 5880, 1695, 255), plain8);
    colour(Etiquette5, cyan, grey);
    Etiquette3 = valueLabel(client, "Etiquette3", rect(7980, 6240, 1335, 255), bold8);
    colour(Etiquette3, cyan, grey);

    setTabOrder(Liste, Ajouter);
    const QList<QWidget*> tabs = {Ajouter,   Supprimer, Couper,   Copier,    Coller,
                                  Fontes,    Détails,   Modifier, Quitter,   Imprimer,
                                  OpenVocal, Editor,    Chercher, Remplacer, Annuler,
                                  Rétablir,  SQL,       Avant,    Arrière,   Importer};
    for (int i = 0; i + 1 < tabs.size(); ++i) {
        setTabOrder(tabs[i], tabs[i + 1]);
    }

    setHelpContext(
        {Liste, Détails, Cadre, SQL, Arrière, Avant, Ajouter, Modifier, Supprimer, Quitter}, 130);
    setHelpContext({Editor, Panel3D1, Couper, Copier, Coller, Importer, Fontes, Annuler, Rétablir,
                    Imprimer, Chercher, Remplacer},
                   140);
    setHelpContext({Vocal, OpenVocal}, 150);

    // Pointer tips follow the pointer without a button held.
    client->setMouseTracking(true);
    for (QWidget* w : client->findChildren<QWidget*>()) {
        w->setMouseTracking(true);
    }
}

QList<QWidget*> Feuille::themeCommands() const {
    return {Fontes, Imprimer, Importer,  Couper,  Vocal,   Copier,
            Coller, Chercher, Remplacer, Annuler, Rétablir};
}

bool Feuille::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        emit activated();
    }
    return QWidget::event(event);
}

void Feuille::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        emit helpRequested();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Feuille::closeEvent(QCloseEvent* event) {
    // Closing by the window system ends the program as Quit does, so nothing typed is lost.
    event->ignore();
    emit closeRequested();
}

} // namespace qb
