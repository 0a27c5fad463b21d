#pragma once

class QWidget;

namespace qb {

class InstanceCall;

// Brings the program's window back before the user: out of the minimized state, raised and
// active; a window not shown yet stays hidden. A modal window open over it (a dialog, the splash)
// comes forward above it, since that is where the user works.
void bringForward(QWidget& window);

// Brings the window forward each time a second start calls, for as long as the window lives.
void bringForwardWhenCalled(InstanceCall& calls, QWidget& window);

} // namespace qb
