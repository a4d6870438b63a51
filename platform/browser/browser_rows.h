// One row of the screen as the page shows it: runs of cells of one attribute
// as <span> elements whose classes name the foreground (f0-f15), the
// background (b0-b7) and blink (k); the page's style sheet gives them the PC
// colours, or the monochrome adapter's look. Box-drawing and block
// characters go in runs of their own (class v, the characters in an <i>),
// drawn the full height of the row so that lines join across rows as on a
// terminal.
#pragma once
#include <string>

#include "platform/screen.h"

namespace platform {

// The HTML of row `row` (1-based): 80 characters as Unicode, with &, < and >
// escaped. A row of exponents is hidden from a screen reader, which finds
// each exponent in its place in the formula under it instead. The HTML of a
// row depends on the rows beside it only that way.
std::string RowHtml(const Screen& screen, int row);

}  // namespace platform
