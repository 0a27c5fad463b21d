#pragma once

#include <QAccessibleWidget>

class QComboBox;

namespace qb::accessible {

// Has a screen reader call a drop-down list box by the accessible name it was given, the choice
// shown being its value; Qt's own interface names it by that choice alone on this system.
void nameByItsName(QComboBox& combo);

} // namespace qb::accessible

namespace qb {

// A drop-down list box as a screen reader sees it: its name, the choice it shows as its value, its
// list as its one child, and the command that opens the list.
class ComboAccessible : public QAccessibleWidget {
public:
    explicit ComboAccessible(QComboBox& combo);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    QComboBox& combo() const;
};

} // namespace qb
