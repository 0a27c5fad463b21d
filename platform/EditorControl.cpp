/*
 * Keeps four colours of its own and writes them into the widget's palette, while font settings
 * live in the widget's font alone. Each colour setter stores its value and then rebuilds the
 * palette entries; each font setter copies the current font, changes one attribute and sets it
 * back, so the others survive.
 */
#include "platform/EditorControl.h"

namespace qb {

// The member initialisers have already run, so the default colours show from the start.
EditorControl::EditorControl(QWidget* parent) : QPlainTextEdit(parent) { applyPalette(); }

QColor EditorControl::foreColor() const { return fore_; }
void EditorControl::setForeColor(const QColor& color) {
    fore_ = color;
    applyPalette();
}
QColor EditorControl::backColor() const { return back_; }
void EditorControl::setBackColor(const QColor& color) {
    back_ = color;
    applyPalette();
}
QColor EditorControl::selForeColor() const { return selFore_; }
void EditorControl::setSelForeColor(const QColor& color) {
    selFore_ = color;
    applyPalette();
}
QColor EditorControl::selBackColor() const { return selBack_; }
void EditorControl::setSelBackColor(const QColor& color) {
    selBack_ = color;
    applyPalette();
}

void EditorControl::setFontName(const QString& name) {
    QFont f = font();
    f.setFamily(name);
    setFont(f);
}
void EditorControl::setFontSize(double points) {
    QFont f = font();
    // QFont takes only sizes above zero; with 0 or less the present size stays.
    if (points > 0) {
        f.setPointSizeF(points);
    }
    setFont(f);
}
void EditorControl::setFontBold(bool on) {
    QFont f = font();
    f.setBold(on);
    setFont(f);
}
void EditorControl::setFontItalic(bool on) {
    QFont f = font();
    f.setItalic(on);
    setFont(f);
}
void EditorControl::setFontUnderline(bool on) {
    QFont f = font();
    f.setUnderline(on);
    setFont(f);
}
void EditorControl::setFontStrikethru(bool on) {
    QFont f = font();
    f.setStrikeOut(on);
    setFont(f);
}

// Starts from the current palette, so roles other than these four keep their colours.
void EditorControl::applyPalette() {
    QPalette p = palette();
    // A disabled editor keeps showing the note in its own colours.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Text, fore_);
        p.setColor(group, QPalette::Base, back_);
        p.setColor(group, QPalette::HighlightedText, selFore_);
        p.setColor(group, QPalette::Highlight, selBack_);
    }
    setPalette(p);
}

} // namespace qb
