#pragma once

namespace qb::texts {

// The program's title, shown in captions and message boxes.
inline constexpr char title[] = "Quillbox 2.20";

// A file the program needs and cannot read; %1 is its path.
inline constexpr char missingFile[] = "The file %1 is missing or unreadable.";

} // namespace qb::texts
