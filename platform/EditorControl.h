/*
 * A plain text editor whose colours and font are set one property at a time, over the whole note.
 */
#pragma once

#include <QColor>
#include <QPlainTextEdit>

namespace qb {

// The multi-line note editor. Font and colours apply to the whole text.
class EditorControl : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit EditorControl(QWidget* parent = nullptr);

    QColor foreColor() const;
    void setForeColor(const QColor& color);
    QColor backColor() const;
    void setBackColor(const QColor& color);
    QColor selForeColor() const;
    void setSelForeColor(const QColor& color);
    QColor selBackColor() const;
    void setSelBackColor(const QColor& color);

    void setFontName(const QString& name);
    void setFontSize(double points);
    void setFontBold(bool on);
    void setFontItalic(bool on);
    void setFontUnderline(bool on);
    void setFontStrikethru(bool on);

private:
    // Has to follow every change to the colours below, which are not seen on screen until then.
    void applyPalette();

    QColor fore_{255, 255, 0};
    QColor back_{0, 0, 128};
    QColor selFore_{255, 255, 255};
    // Equal to back_ by default, so a selection stands out only by its text turning from yellow to
    // white.
    QColor selBack_{0, 0, 128};
};

} // namespace qb
