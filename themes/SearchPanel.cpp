/*
 * Switches the search frame's controls between the idle look and the look of a shown result; it
 * keeps no figures itself, so position and total are read from the SearchResult handed in at each
 * call.
 */
#include "themes/SearchPanel.h"

#include "platform/storage/LineFormat.h"
#include "platform/widgets/Panel3D.h"
#include "themes/SearchResult.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qb {
namespace {

// Changes a copy of the frame's palette and sets it back, so the other colour roles stay as they
// were.
void paint(Frame3D& cadre, const char* caption, QColor background) {
    cadre.setCaption(caption);
    QPalette p = cadre.palette();
    p.setColor(QPalette::Window, background);
    cadre.setPalette(p);
}

} // namespace

SearchPanel::SearchPanel(Frame3D& cadre, QLineEdit& sql, QLabel& nbreRep, QPushButton& arriere,
                         QPushButton& avant)
    : cadre_(cadre), sql_(sql), nbreRep_(nbreRep), arriere_(arriere), avant_(avant) {}

void SearchPanel::reset(bool arrowsToo) {
    if (arrowsToo) {
        hideArrows();
    }
    nbreRep_.hide();
    paint(cadre_, noSearch, QColor(192, 192, 192));
    sql_.clear();
}

void SearchPanel::hideArrows() {
    arriere_.hide();
    avant_.hide();
}

void SearchPanel::setQueryEnabled(bool on) {
    sql_.setEnabled(on);
}

void SearchPanel::showResult(const SearchResult& result) {
    const int total = result.total();
    // The plural starts at two: 0 gives "0 response." and 2 gives "2 responses.".
    nbreRep_.setText(QString::number(total) + (total > 1 ? " responses." : " response."));
    nbreRep_.show();
    avant_.show();
    arriere_.show();
    paint(cadre_, searching, QColor(128, 128, 255));
}

void SearchPanel::showPosition(const SearchResult& result) {
    nbreRep_.setText(lines::withSign(result.position()) + " / " + lines::digits(result.total()));
}

} // namespace qb
