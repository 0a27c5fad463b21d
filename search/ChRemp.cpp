#include "search/ChRemp.h"

#include "core/CallingWindows.h"
#include "platform/ControlLook.h"
#include "platform/DialogHost.h"
#include "platform/EditorControl.h"
#include "platform/Twips.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWindow>

#include <string_view>

namespace qb {
namespace {

struct Place {
    std::string_view name;
    int left, top, width, height;
};

// Where each control sits, in twips from the dialog's top left corner.
constexpr Place places[] = {
    {"Etiquette1", 240, 180, 4320, 255}, {"Search", 240, 450, 4320, 360},
    {"Etiquette2", 240, 960, 4320, 255}, {"Replace", 240, 1230, 4320, 360},
    {"Option2", 240, 1800, 2040, 300},   {"Option1", 2400, 1800, 2160, 300},
    {"Coche", 240, 2340, 4320, 300},     {"Check", 240, 2700, 4320, 300},
    {"Commande1", 480, 3480, 1680, 420}, {"Commande2", 2640, 3480, 1680, 420},
};

const QColor lightGrey(192, 192, 192);

template <typename W> W* place(W* w, std::string_view name) {
    w->setObjectName(QString::fromUtf8(name.data(), qsizetype(name.size())));
    for (const Place& p : places) {
        if (p.name == name) {
            w->setGeometry(twips::rect(p.left, p.top, p.width, p.height));
        }
    }
    w->setFont(look::arial(8.25, true));
    return w;
}

} // namespace

ChRemp::ChRemp(const EditorControl& mainEditor) {
    setObjectName("ChRemp");
    setWindowTitle(title);
    setFixedSize(twips::toPx(widthTwips), twips::toPx(heightTwips));
    look::colour(this, Qt::black, lightGrey);

    Etiquette1 = place(new QLabel(searchedCaption, this), "Etiquette1");
    Search = place(new QLineEdit(this), "Search");
    Etiquette2 = place(new QLabel(substituteCaption, this), "Etiquette2");
    Replace = place(new QLineEdit(this), "Replace");
    for (QLineEdit* box : {Search, Replace}) {
        look::colour(box, mainEditor.foreColor(), mainEditor.backColor());
    }
    Option2 = place(new QRadioButton(successivelyCaption, this), "Option2");
    Option1 = place(new QRadioButton(allCaption, this), "Option1");
    Option1->setChecked(true);
    Coche = place(new QCheckBox(wholeWordsCaption, this), "Coche");
    Check = place(new QCheckBox(fromBeginningCaption, this), "Check");
    Commande1 = place(new QPushButton(searchCaption, this), "Commande1");
    Commande1->setDefault(true);
    Commande2 = place(new QPushButton(cancelCaption, this), "Commande2");
    Commande2->setAutoDefault(false);

    connect(Commande1, &QPushButton::clicked, this, &ChRemp::confirm);
    connect(Commande2, &QPushButton::clicked, this, &QDialog::reject);
    // Escape and the window's close button cancel as Cancel does.
    connect(this, &QDialog::rejected, this, [this] { request_.searchText.clear(); });
}

const SearchRequest& ChRemp::ask(DialogHost& host, const CallingWindow& caller,
                                 SearchRequest::Mode mode) {
    prepare(caller, mode);
    host.exec(*this);
    return request_;
}

void ChRemp::prepare(const CallingWindow& caller, SearchRequest::Mode mode) {
    request_.mode = mode;
    // The dialog belongs to no window, so that it outlives a macro editor that called it; it is
    // only kept above the caller.
    winId();
    if (QWindow* own = windowHandle()) {
        own->setTransientParent(caller.window.window()->windowHandle());
    }
    move(caller.window.pos() + twips::point(leftTwips, topTwips));
    Option1->setVisible(!caller.macroEditor);
    Option2->setVisible(!caller.macroEditor);

    const bool replacing = mode == SearchRequest::Replace;
    for (QWidget* w : std::initializer_list<QWidget*>{Replace, Etiquette2, Option1, Option2}) {
        w->setEnabled(replacing);
    }
    Replace->clear();
    Search->setText(caller.editor.selectedText());
    Search->selectAll();
    Search->setFocus();
}

void ChRemp::confirm() {
    request_.replyMode =
        Option2->isChecked() ? SearchRequest::Successively : SearchRequest::AllSubstitute;
    request_.wholeWord = Coche->isChecked();
    request_.startOption = Check->isChecked() ? 1 : 0;
    request_.searchText = Search->text();
    if (request_.mode == SearchRequest::Replace) {
        request_.replacementText = Replace->text();
    }
    accept();
}

} // namespace qb
