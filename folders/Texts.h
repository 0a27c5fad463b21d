#pragma once

namespace qb::texts {

// The program's title, shown in captions and message boxes.
inline constexpr char title[] = "Quillbox 2.20";

} // namespace qb::texts
