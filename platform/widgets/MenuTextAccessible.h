#pragma once

#include <QAccessible>
#include <QPointer>

class QAction;
class QMenuBar;

namespace qb {

// An item of a menu bar that only shows a text (a blank spacer, a counter), as a screen reader
// should hear it: by its text and the role given, not as a command it could choose.
class MenuTextAccessible : public QAccessibleInterface {
public:
    MenuTextAccessible(QMenuBar& bar, QAction& item, QAccessible::Role role);

    bool isValid() const override;
    QObject* object() const override;
    QWindow* window() const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    QPointer<QMenuBar> bar_;
    QPointer<QAction> item_;
    QAccessible::Role role_;
};

} // namespace qb
