#pragma once

namespace qb {

class Clock;
class DialogHost;
class Files;

// The outside services every window and command works through; the program passes the real ones,
// tests pass a manual clock, a scripted dialog host and files on a failing seam.
struct Services {
    Clock& clock;
    DialogHost& dialogs;
    Files& files;
};

} // namespace qb
