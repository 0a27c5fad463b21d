#pragma once

#include "platform/widgets/Form.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qb {

class BoundText;
class CaptionBar;
class EditorControl;
class Frame3D;
class Panel3D;
class SimpleCombo;

// The main window: every control at its place, with its caption, font, colours and first state.
// What the controls do is wired by the controllers that own each feature.
class Feuille : public QWidget {
    Q_OBJECT
public:
    static constexpr int widthTwips = 9600;
    static constexpr int heightTwips = 7230;

    explicit Feuille(QWidget* parent = nullptr);

    CaptionBar* vsInForm1;
    QWidget* client; // the window's own surface, below the caption bar
    QLabel* Etiquette1;
    QLabel* Nombre;
    SimpleCombo* Liste;
    QLabel* Etiquette2;
    BoundText* Détails;
    QPushButton* Ajouter;
    QPushButton* Modifier;
    QPushButton* Supprimer;
    QPushButton* Quitter;
    Frame3D* Cadre;
    QLineEdit* SQL;
    QPushButton* Arrière;
    QPushButton* Avant;
    QLabel* NbreRep;
    QLabel* Barre;
    QWidget* Image1;
    Panel3D* Panel3D1;
    QPushButton* Couper;
    QPushButton* Copier;
    QPushButton* Coller;
    QPushButton* Importer;
    QPushButton* Fontes;
    QPushButton* Annuler;
    QPushButton* Rétablir;
    QPushButton* Imprimer;
    QPushButton* Chercher;
    QPushButton* Remplacer;
    EditorControl* Editor;
    Panel3D* Vocal;
    QPushButton* OpenVocal;
    QLabel* Etiquette5;
    QLabel* Etiquette3;

    // The controls that act on the current theme, Vocal included.
    QList<QWidget*> themeCommands() const;

signals:
    void activated();
    void helpRequested();
    void closeRequested();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    form::Form form_;
};

} // namespace qb
