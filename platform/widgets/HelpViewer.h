#pragma once

#include "platform/storage/HelpFile.h"

#include <QDialog>

class QTextBrowser;

namespace qb {

// The help window: one topic of the help file at a time. It is not modal, so the user can keep it
// open beside the window the help is about; asking for another topic reuses it.
class HelpViewer : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* title = "Quillbox 2.20 - Help";

    explicit HelpViewer(HelpFile help, QWidget* parent = nullptr);

    // Shows the topic of the context number, or the general topic when the file has none for it,
    // and brings the window to the front.
    void showTopic(int contextNumber);
    // The number of the topic on display; the general topic until another was shown.
    int shownTopic() const { return shown_; }

private:
    HelpFile help_;
    QTextBrowser* text_;
    int shown_ = HelpFile::generalTopic;
};

} // namespace qb
