#pragma once

#include "platform/widgets/CaptionBar.h"

#include <QColor>
#include <QIcon>
#include <QString>

#include <functional>
#include <span>
#include <type_traits>

class QWidget;

namespace qb::form {

// The window member a control is kept in. Its type is the control's kind: a QPushButton member
// gets a command button, a QToolButton member a button with its picture above its caption, a
// Panel3D member a panel, and so on.
class Member {
public:
    Member() = default;
    // Implicit, so that a table row names the member as it is.
    template <typename W>
    Member(W*& member)
        : make_([](QWidget* parent) -> QWidget* {
              if constexpr (std::is_constructible_v<W, QWidget*>) {
                  return new W(parent);
              } else {
                  return new W(QString(), parent); // the 3-D panel and frame take a caption first
              }
          }),
          store_([&member](QWidget* made) { member = static_cast<W*>(made); }),
          get_([&member]() -> QWidget* { return member; }) {}

    bool isSet() const { return static_cast<bool>(get_); }
    QWidget* make(QWidget* parent) const { return make_(parent); }
    void store(QWidget* made) const { store_(made); }
    QWidget* get() const { return get_(); }

private:
    std::function<QWidget*(QWidget*)> make_;
    std::function<void(QWidget*)> store_;
    std::function<QWidget*()> get_;
};

struct Twips {
    int left, top, width, height;
};

struct Font {
    double points = 0; // 0: the container's font
    bool bold = false;
};
inline constexpr Font plain8{8.25, false};
inline constexpr Font bold8{8.25, true};
inline constexpr Font plain9{9.75, false};
inline constexpr Font bold9{9.75, true};

enum class State { Enabled, Disabled, Hidden };

// One row of a window's control table. Rows are given with designated initializers, in this
// order; what a row leaves out keeps the control's own default.
struct Control {
    Member member;
    const char* name;              // the objectName that tests and the help look-up find
    const char* caption = nullptr; // a button's text, a label's or panel's text, a frame's caption
    Member in = {};                // the frame or panel it lies in (a row above); none: the surface
    Twips at = {};                 // inside its container
    Font font = {};
    QColor fore = {}; // text and background, both or neither
    QColor back = {};
    Qt::Alignment align = {};
    bool bordered = false; // a value label: a single border around a centred text
    QIcon picture = {};
    State state = State::Enabled;
    int helpContext = 0;   // the help topic F1 shows while the control has the focus
    bool underlay = false; // other controls are drawn over it (a backdrop, a toolbar band)
    // What a screen reader calls it; none: its caption. A control whose text changes while the
    // window is open (a value, a message) needs a name of its own.
    const char* accessibleName = nullptr;
    const char* tip = nullptr; // its pointer tip, also its accessible description
};

// A decorative line drawn on the surface, in twips.
struct Line {
    int x1, y1, x2, y2;
    QColor colour;
};

// The properties the form gives each control, by which layout checks find the controls and the
// ones that may lie under others.
inline constexpr char controlProperty[] = "formControl";
inline constexpr char underlayProperty[] = "formUnderlay";
inline constexpr char helpContextProperty[] = "helpContext";

inline const QColor lightGrey(192, 192, 192);

// Builds a window the one way every window of the program is built: a fixed size in twips, a
// caption bar across the top, and below it a light grey surface on which the controls of a table
// are placed by twips.
class Form {
public:
    Form(QWidget& window, int widthTwips, int heightTwips,
         CaptionBar::Buttons buttons = CaptionBar::Buttons::None, std::span<const Line> lines = {});

    CaptionBar* captionBar() const { return captionBar_; }
    QWidget* surface() const { return surface_; }

    // Makes each row's control, in table order, and stores it in its member.
    void add(std::span<const Control> controls);

private:
    CaptionBar* captionBar_;
    QWidget* surface_;
};

} // namespace qb::form
