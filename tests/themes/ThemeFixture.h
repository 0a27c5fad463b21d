#pragma once

#include "tests/support/ThemeRig.h"
#include "tests/support/ThreeThemesTest.h"

namespace qb::test {

// The themes room on a folder of three themes, listed out of order; Cherry has a vocal comment.
using ThemeFixture = ThreeThemesTest<ThemeRig>;

} // namespace qb::test
