#pragma once

#include <QIcon>

namespace qb {

// The pictures of the splash and the main window, compiled in as XPM rows: a picture read from a
// file goes through the image-format plugins, and finding and loading them would cost the start
// more than all the rest of its pictures. The same drawings are the icon files of the resources.
enum class StartPicture {
    App,
    FolderNew,
    FolderOpen,
    FolderDelete,
    WindowMinimize,
    WindowHelp,
    WindowMacro,
    Envelope,
    Continue,
};

QIcon startPicture(StartPicture picture);

} // namespace qb
