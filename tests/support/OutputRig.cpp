#include "tests/support/OutputRig.h"

#include "platform/widgets/ControlLook.h"
#include "platform/widgets/Form.h"
#include "tests/support/DataDir.h"

namespace qb::test {

OutputRig::OutputRig(const DataDir& data, Files& files, Clock& clock, DialogHost& host)
    : SearchRig(data, files, clock, host), services{clock, host, files},
      Image1(new QWidget(&window)), printer(files),
      output({{*Couper, *Copier, *Coller, *Annuler, *Rétablir, *Fontes}, *Imprimer, *Importer},
             *Image1, view, store, current, availability, clipboard, state, services, printer,
             callingWindows) {
    Image1->setObjectName("Image1");
    Image1->lower();
    // The note's designed font, which a folder's appearance without a size leaves shown and
    // printed.
    Editor->setFont(look::arial(form::plain8.points, form::plain8.bold));
    printer.usePdfDirectory(data.printed());
}

OutputRig::~OutputRig() = default;

} // namespace qb::test
