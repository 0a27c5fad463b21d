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

    Appearance(ProgramState& state, Files& files);

    // Reads the folder's appearance file into the settings; false when it is missing or has fewer
    // than ten values.
    bool read(const QString& folder);
    void applyTo(EditorControl& editor) const;

    enum class Kind { Characters = 1, Background = 2 };
    // Lets the user choose the characters (font dialog) or the background colour (colour
    // dialog), applies the choice and rewrites the file. A cancelled dialog still rewrites it with
    // the unchanged values. Any failure ends the change silently.
    void change(Kind kind, CommonDialog& dialog, EditorControl& editor, QWidget& backdrop);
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
