// The MENU HELP SCREEN (F1 in a menu) and the DATA HELP SCREEN (F1 while
// entering data). Opened through ShowPopup, which gives the screen back.
#pragma once
#include "toolkit/toolkit.h"

namespace toolkit {

void ShowMenuHelp(Toolkit& tk);
void ShowDataHelp(Toolkit& tk);

}  // namespace toolkit
