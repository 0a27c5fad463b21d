#pragma once

#include <QString>

namespace qb {

// Where the program finds the files it ships: its program directory (the help file and the two
// comment icons) and the sound module it loads on first use.
struct ProgramPlaces {
    QString programDir;
    QString soundModule; // the module file's full path
};

// The places of a program whose executable lies in exeDir. Run from the build tree, everything
// lies beside the executable, which is known by the help file there. Installed, the program
// directory is the data directory and the module lies in a private library directory, both given
// relative to the executable's directory, so that an installed tree staged or moved elsewhere
// still finds its own files.
ProgramPlaces programPlaces(const QString& exeDir, const QString& dataFromExe,
                            const QString& modulesFromExe);

// The same with the data and module directories of this build's install.
ProgramPlaces programPlaces(const QString& exeDir);

} // namespace qb
