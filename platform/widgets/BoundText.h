#pragma once

#include <QPlainTextEdit>

namespace qb {

// A multi-line text box for one text field of a record. It holds no record: the view that binds
// it to a model shows the model's text in it and hands the model what the user types. A field
// holds no tab characters, so Tab and Shift+Tab go on to the next control. A disabled box keeps
// showing its text.
class BoundText : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit BoundText(QWidget* parent = nullptr);

signals:
    // The focus went to another control of the program (not to another program or a menu).
    void lostFocus();

protected:
    void focusOutEvent(QFocusEvent* event) override;
};

} // namespace qb
