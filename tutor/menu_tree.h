// The tutor's tree of ten menus: master menu, five submenus and four
// tertiary menus, with their items, descriptions and the problems they start.
#pragma once
#include "toolkit/menu.h"
#include "tutor/tutor.h"

namespace tutor {

const toolkit::MenuTree& TutorMenuTree();
// Blanks the description panel and writes the lines of one item.
void ShowDescription(toolkit::Toolkit& tk, int menuId, int itemNumber);
// The master menu loop; returns when ESC was pressed at the master menu.
void RunMasterMenu(Tutor& tutor);

}  // namespace tutor
