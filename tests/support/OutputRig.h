#pragma once

#include "core/Services.h"
#include "output/NoteOutput.h"
#include "platform/printing/PrintControl.h"
#include "tests/support/SearchRig.h"

namespace qb::test {

// The output room over the search rig: the editing and look commands of the toolbar, printing
// and import, with the backdrop behind the note. Pages are printed to PDF files in the data
// directory, never among the user's documents.
class OutputRig : public SearchRig {
public:
    OutputRig(const DataDir& data, Files& files, Clock& clock, DialogHost& dialogs);
    ~OutputRig();

    Services services;
    QWidget* Image1;
    PrintControl printer;
    NoteOutput output;
};

} // namespace qb::test
