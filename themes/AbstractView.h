#pragma once

#include <QObject>

namespace qb {

class BoundText;
class CurrentTheme;

// Détails as a view of the current theme's abstract: it shows the draft whenever the draft
// changes, and every change the user makes in it becomes the draft.
class AbstractView : public QObject {
    Q_OBJECT
public:
    AbstractView(CurrentTheme& current, BoundText& details);

private:
    void show(const QString& text);

    CurrentTheme& current_;
    BoundText& details_;
    bool typing_ = false;
};

} // namespace qb
