#pragma once

#include "platform/widgets/FormDialog.h"

class QPushButton;
class QRadioButton;

namespace qb {

// Asks whether to replace the occurrence the editor shows. The option chosen last stays chosen,
// and its reply stays given, for as long as the dialog lives.
class Confirm : public FormDialog {
    Q_OBJECT
public:
    static constexpr char title[] = "Search/Replace Confirm";
    static constexpr int options = 5;
    // Top to bottom, with the reply (NoteSearchSession::Reply) each one gives.
    static constexpr const char* captions[options] = {
        "YES, replace the text.", "NO, don't replace the text.", "Replace ONE instance, then stop.",
        "Replace ALL instances.", "CANCEL the replace operation."};
    static constexpr qint16 replies[options] = {1, 2, 3, 4, 0};
    static constexpr const char* optionNames[options] = {"Option0", "Option1", "Option2", "Option3",
                                                         "Option4"};
    static constexpr char okCaption[] = "OK";

    // Placed over the window that asks, which is also its parent.
    explicit Confirm(QWidget* parent = nullptr);

    qint16 reply() const { return reply_; }

    QRadioButton* Option[options];
    QPushButton* Command3D1;

private:
    qint16 reply_ = 4;
};

} // namespace qb
