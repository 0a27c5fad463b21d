#pragma once

#include "platform/widgets/FormDialog.h"

#include <QList>

#include <functional>

class QComboBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QToolButton;

namespace qb {

class CaptionBar;
class Files;
struct CallingWindow;

// The import dialog: a volume list, the directories of the volume and the text-like files of the
// directory. It gives back the file chosen, or that the user cancelled, and can remember the
// directory it shows as the place where it opens next time.
class Import : public FormDialog {
    Q_OBJECT
public:
    static constexpr char title[] = "Import";
    static constexpr char importCaption[] = "Import";
    static constexpr char rememberCaption[] = "Remember";
    static constexpr char cancelCaption[] = "Cancel";
    static constexpr int widthTwips = 3705;
    static constexpr int heightTwips = 3480;
    // Text files, whatever system they were written on: the ends are compared ignoring case.
    static constexpr const char* patterns[] = {".txt", ".asc", ".frm", ".bnt"};

    struct Volume {
        QString root;
        QString name;
        bool ready = true;
    };
    // The mounted volumes the system reports, each with whether it can be read.
    static QList<Volume> mountedVolumes();

    // Remembers a directory as the place to open in; false when it could not be kept.
    using Remember = std::function<bool(const QString& dir)>;

    Import(const CallingWindow& caller, Files& files, const QString& importDir,
           QList<Volume> volumes, Remember remember, const QString& caption = title);

    // 1 until a file is chosen.
    qint16 cancelled() const { return cancelled_; }
    QString chosenFile() const { return chosen_; }
    // The directory Fichier lists.
    QString directory() const { return directory_; }
    void setDirectory(const QString& dir);

    CaptionBar* vsInForm1;
    QComboBox* Lecteur;
    QListWidget* Répertoire;
    QListWidget* Fichier;
    QToolButton* Command3D1;
    QToolButton* Command3D2;
    QPushButton* Commande1;

private:
    void driveChanged(int index);
    void listFiles();
    void choose(QListWidgetItem* item);

    Files& files_;
    QList<Volume> volumes_;
    Remember remember_;
    QString directory_;
    QString chosen_;
    qint16 cancelled_ = 1;
};

} // namespace qb
