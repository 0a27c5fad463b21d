#pragma once

#include <memory>

namespace qb {

class AbstractView;
class Availability;
class Clock;
class CurrentTheme;
class CurrentThemeView;
class Files;
class NoteSaving;
class ThemeEditing;
class ThemeSelection;
class ThemeStore;
struct ProgramState;
struct ThemeView;

// The themes room put together: the controllers of the theme features, built over the models and
// the window's controls and wired to them. It owns each controller; they go in the reverse order
// of their making, before the models and the controls they refer to.
class ThemeControllers {
public:
    static constexpr char noTheme[] = "No theme.";

    ThemeControllers(ThemeView& view, ThemeStore& store, CurrentTheme& current,
                     Availability& availability, ProgramState& state, Files& files, Clock& clock);
    ~ThemeControllers();

    ThemeSelection& selection() const { return *selection_; }
    NoteSaving& saving() const { return *saving_; }
    ThemeEditing& editing() const { return *editing_; }

    // Shows the open folder's theme list, read from its file (recovered from the table when it
    // is missing): its count in Nombre and its wordings in Liste. False when it cannot be read.
    bool fillList();
    // Shows the open folder afresh: no theme current, no search result, its database opened
    // again and its list read again. False when the list cannot be read.
    bool reloadFolder();

private:
    ThemeView& view_;
    ThemeStore& store_;
    CurrentTheme& current_;
    ProgramState& state_;
    Files& files_;
    std::unique_ptr<AbstractView> abstract_;
    std::unique_ptr<NoteSaving> saving_;
    std::unique_ptr<CurrentThemeView> currentView_;
    std::unique_ptr<ThemeSelection> selection_;
    std::unique_ptr<ThemeEditing> editing_;
};

} // namespace qb
