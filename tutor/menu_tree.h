// The tutor's tree of ten menus: master menu, five submenus and four
// tertiary menus, with their items, descriptions and the problems they start.
#pragma once
#include "tutor/tutor.h"

namespace tutor {

// The master menu loop; returns when ESC was pressed at the master menu.
void RunMasterMenu(Tutor& tutor);

}  // namespace tutor
