#include "app/Program.h"

#include <QApplication>

namespace qb {

int runProgram(int argc, char** argv) {
    QApplication app(argc, argv);
    return 0;
}

} // namespace qb
