// The tutor's tree of ten menus: master menu, five submenus and four
// tertiary menus, with their items, descriptions and the problems they start.
#pragma once
#include <string_view>
#include <vector>

#include "tutor/tutor.h"

namespace tutor {

// The master menu loop; returns when ESC was pressed at the master menu.
void RunMasterMenu(Tutor& tutor);

// A problem kind as its menu leaf starts it: its title (the record's Problem
// field), the titles of the items that lead to it from the master menu
// ("ANALYSIS OF FINANCIAL STATEMENTS", "ANALYZING LIQUIDITY") and its entry.
struct ProblemKind {
  std::string_view title;
  std::vector<std::string_view> path;
  void (*run)(Tutor&) = nullptr;
};

// Every problem kind of the menu tree, in the menus' order.
std::vector<ProblemKind> ProblemKinds();

}  // namespace tutor
