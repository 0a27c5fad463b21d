#pragma once

#include "platform/widgets/FormDialog.h"
#include "search/SearchRequest.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qb {

class DialogHost;
class EditorControl;
struct CallingWindow;

// The search and replace dialog, shared by the main window and the macro editor. It is made once
// per run and afterwards only hidden and shown again, so its options keep the user's last choice.
class ChRemp : public FormDialog {
    Q_OBJECT
public:
    static constexpr int widthTwips = 4800;
    static constexpr int heightTwips = 4320;
    // From the calling window's top left corner.
    static constexpr int leftTwips = 4200;
    static constexpr int topTwips = 1560;
    static constexpr char title[] = "Search / Replace";
    static constexpr char searchedCaption[] = "Searched expression :";
    static constexpr char substituteCaption[] = "Substitute for :";
    static constexpr char successivelyCaption[] = "Successively";
    static constexpr char allCaption[] = "All substitute";
    static constexpr char wholeWordsCaption[] = "Whole words";
    static constexpr char fromBeginningCaption[] = "Search from the beginning";
    static constexpr char searchCaption[] = "Search";
    static constexpr char cancelCaption[] = "Cancel";

    // The two text boxes take the colours of the main window's note editor.
    explicit ChRemp(const EditorControl& mainEditor);

    // Sets the dialog up for the caller and the kind of request, shows it modally through the
    // host and returns what the user chose.
    const SearchRequest& ask(DialogHost& host, const CallingWindow& caller,
                             SearchRequest::Mode mode);
    // Asks as above for a search of the calling window's note: the request, or null when there is
    // nothing to search; the focus is then back in that window's editor.
    const SearchRequest* askForEditor(DialogHost& host, const CallingWindow& caller,
                                      SearchRequest::Mode mode);
    const SearchRequest& request() const { return request_; }

    QLabel* Etiquette1;
    QLineEdit* Search;
    QLabel* Etiquette2;
    QLineEdit* Replace;
    QRadioButton* Option2;
    QRadioButton* Option1;
    QCheckBox* Coche;
    QCheckBox* Check;
    QPushButton* Commande1;
    QPushButton* Commande2;

private:
    void prepare(const CallingWindow& caller, SearchRequest::Mode mode);
    void confirm();

    SearchRequest request_;
};

} // namespace qb
