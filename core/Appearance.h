#pragma once

#include <QString>

class QWidget;

namespace qb {

class CommonDialog;
class EditorControl;
class Files;
struct AppearanceSettings;
struct ProgramState;

// A folder's appearance file: the note editor's font, styles and four colours.
class Appearance {
public:
    static constexpr char backupName[] = "transit.org";
    static constexpr char extension[] = ".org";
    static constexpr char templateName[] = "quillbox.org";
    // Shown by the caller of change() when the file could not be rewritten.
    static constexpr char notSaved[] = "The appearance could not be saved!";

    Appearance(ProgramState& state, Files& files);

    // Reads the folder's appearance file into the settings; false when it is missing or has fewer
    // than ten values.
    bool read(const QString& folder);
    // Shows the note in the settings' look; a size that is not one leaves the size shown before.
    void applyTo(EditorControl& editor);

    enum class Kind { Characters = 1, Background = 2 };
    // Lets the user choose the characters (font dialog) or the background colour (colour
    // dialog), applies the choice and rewrites the file. A cancelled dialog still rewrites it with
    // the unchanged values. False when the file is missing (the change then ends before the
    // dialog) or could not be rewritten: the caller tells the user with notSaved. What was
    // chosen stays applied and in the settings, and the next change writes it with its own.
    [[nodiscard]] bool change(Kind kind, CommonDialog& dialog, EditorControl& editor,
                              QWidget& backdrop);
    // Rewrites the open folder's appearance file from the settings.
    bool rewrite();

    // The bytes of an appearance file holding the settings.
    static QByteArray serialize(const AppearanceSettings& settings);
    // The settings of the bytes, if they hold the ten values.
    static bool parse(const QByteArray& bytes, AppearanceSettings& settings);

private:
    ProgramState& state_;
    Files& files_;
};

} // namespace qb
