#pragma once

namespace qb {

// Shows the hourglass pointer for its lifetime, so that no return path forgets to put it back.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace qb
