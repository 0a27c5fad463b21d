/*
 * Looks through the program's arguments for a known option and hands back a fixed text, leaving
 * the printing to the caller.
 */
#include "app/CommandLine.h"

#include <cstring>

namespace qb {
namespace {

constexpr char versionText[] = "Quillbox " QUILLBOX_VERSION "\n";

constexpr char helpText[] =
    "Usage: quillbox [--help | --version]\n"
    "Quillbox, a notes manager: folders of themes, each with a note, an abstract and a spoken\n"
    "comment. Started without an option it opens its window; the notes are kept in\n"
    "$XDG_DATA_HOME/quillbox/ (by default ~/.local/share/quillbox/).\n"
    "\n"
    "  -h, --help     show this text and end\n"
    "      --version  show the version and end\n";

} // namespace

std::optional<std::string> commandLineAnswer(int argc, const char* const* argv) {
    // Begins at 1, past the program's name in argv[0]; with that name alone the loop never runs.
    // For "--version --help" the match at 1 returns the version text.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            return helpText;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            return versionText;
        }
    }
    return std::nullopt;
}

} // namespace qb
