/*
 * Builds the macro editor over the output rig, whose members are constructed first and can so be
 * handed over as links.
 */
#include "tests/support/MacroRig.h"

namespace qb::test {

MacroRig::MacroRig(const DataDir& data, Files& files, Clock& clock, DialogHost& host)
    : OutputRig(data, files, clock, host),
      macroEditor(MacroLinks{state, services, store, saving(), callingWindows, availability,
                             clipboard, view, *Image1, noteSearch, output, helpFileName}) {}

MacroRig::~MacroRig() = default;

} // namespace qb::test
