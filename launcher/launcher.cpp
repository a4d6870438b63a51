#include "launcher.h"

#include "launcher/launcher_menu.h"
#include "practice/student_question.h"
#include "toolkit/display.h"
#include "toolkit/key_reader.h"
#include "toolkit/screen_calculator.h"

namespace launcher {
namespace {

struct ItemData {
  std::string_view text;
  std::string_view program;
  std::string_view description[3];
};

constexpr ItemData kItems[kLauncherItems] = {
    {"TALVOR TUTOR",
     "TALQUIZ.EXE",
     {"Randomized problem data genera- ", "ted by the computer.  Step-by-  ",
      "step solutions shown.          "}},
    {"TALVOR DISK",
     "TALVOR.EXE",
     {"Computer calculation of answers ", "for data input by the user.     ",
      "                                "}},
};

constexpr std::string_view kNotices[2] = {
    "Copyright (c) The TALVOR Software.  All rights reserved.",
    "Courseware for the introductory course in financial management.",
};

constexpr std::string_view kLoading[kLauncherItems] = {"Loading the TALVOR TUTOR....",
                                                        "Loading the TALVOR DISK...."};

// Keeps only the offsets that StoreText returns, so the texts themselves travel with the image
// when it is swapped out.
void BuildMenuItems(LauncherImage& image) {
  image.menu.itemCount = kLauncherItems;
  for (int i = 0; i < kLauncherItems; ++i) {
    image.menu.itemText[i] = StoreText(image, kItems[i].text);
    image.menu.programName[i] = StoreText(image, kItems[i].program);
    for (int line = 0; line < 3; ++line)
      image.menu.description[i][line] = StoreText(image, kItems[i].description[line]);
  }
}

void StoreNotices(LauncherImage& image) {
  for (int i = 0; i < 2; ++i) image.menu.notice[i] = StoreText(image, kNotices[i]);
}

// The swap space could not be reserved: says so under the loading line and
// waits for a key, so that the message can be read before the menu returns.
void ReportNoSwapSpace(Launcher& launcher) {
  toolkit::Toolkit& tk = launcher.tk;
  toolkit::WriteCentred(tk, 14, "Unable to allocate swap space");
  tk.screen.SetAttention(tk.screen.cursorColumn() - toolkit::TextLength("Unable to allocate swap space"), 14);
  toolkit::PressAnyKey(tk);
  tk.keys.escapeRequested = false;  // an ESC here only closes the message
}

// A child that ended with an error and said why on its standard error (a
// record file that cannot be used, lines of it not written): its lines
// under the loading line until a key, so that they can be read before the
// menu returns.
void ReportChildError(Launcher& launcher) {
  const platform::Processes& processes = launcher.processes;
  if (processes.lastExitCode == 0) return;
  std::vector<std::string> rows = ChildErrorRows(processes.lastErrorText);
  if (rows.empty()) return;
  toolkit::Toolkit& tk = launcher.tk;
  int row = 14;
  for (const std::string& text : rows) toolkit::WriteCentred(tk, row++, text);
  toolkit::PressAnyKey(tk);
  tk.keys.escapeRequested = false;  // an ESC here only closes the message
}

}  // namespace

std::vector<std::string> ChildErrorRows(std::string_view text) {
  std::vector<std::string> rows;
  std::string row;
  auto end = [&] {
    const size_t last = row.find_last_not_of(' ');
    if (last != std::string::npos) rows.push_back(row.substr(0, last + 1));
    row.clear();
  };
  for (char c : text) {
    if (rows.size() >= kChildErrorRows) break;
    if (c == '\n') {
      end();
      continue;
    }
    // Control characters and bytes beyond ASCII as '?': the screen shows
    // code page 437, not the child's encoding.
    row += static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) >= 127 ? '?' : c;
    if (row.size() == kChildErrorWidth) end();
  }
  if (rows.size() < kChildErrorRows) end();
  return rows;
}

void StartLauncher(Launcher& launcher) {
  toolkit::Toolkit& tk = launcher.tk;
  LauncherImage& image = launcher.image();
  // Must come before BuildMenuItems and StoreNotices: it zeroes the whole image and empties the
  // dynamic memory their texts go into.
  InitImage(image);
  InitSwap(launcher.swap, launcher.memory);
  tk.platform.SetExtendedPrefix(27);
  tk.helpVariant = toolkit::HelpVariant::Launcher;
  tk.display.screenWidth = 80;
  tk.keys.escapeRequested = false;
  toolkit::SetUpDisplay(tk);
  toolkit::ResetCalculator(tk.calculator);
  BuildMenuItems(image);
  toolkit::ClearScreen(tk);
  StoreNotices(image);
  image.menu.menuChoice = 'A';
  // With this off, PrepareSwap passes over expanded memory and goes straight to the swap file.
  launcher.swap.allowExpandedMemory = false;
}

int RunLauncher(Launcher& launcher) {
  if (!launcher.memory.present()) return 1;  // no memory for the state area at all
  StartLauncher(launcher);
  if (launcher.askStudent) {
    std::optional<std::string> name = practice::AskStudentName(launcher.tk);
    if (!name) {
      toolkit::EndDisplay(launcher.tk);
      SwapCleanupAtExit(launcher.swap);
      return 0;
    }
    launcher.practice.student = *name;
    launcher.tutorArguments = practice::PracticeArguments(launcher.practice);
  }
  for (;;) {
    toolkit::ClearScreen(launcher.tk);
    const toolkit::MenuChoice choice =
        RunLauncherMenu(launcher, ItemOfLetter(launcher.image().menu.menuChoice));
    launcher.image().menu.menuChoice = static_cast<uint8_t>(ChoiceLetter(choice));
    if (!ActOnChoice(launcher, choice)) break;
  }
  toolkit::EndDisplay(launcher.tk);
  SwapCleanupAtExit(launcher.swap);
  return 0;
}

char ChoiceLetter(toolkit::MenuChoice choice) {
  return choice.Left() ? kMenuEscape : static_cast<char>('A' + choice.item - 1);
}

int ItemOfLetter(uint8_t letter) { return letter - 'A' + 1; }

bool ActOnChoice(Launcher& launcher, toolkit::MenuChoice choice) {
  toolkit::Toolkit& tk = launcher.tk;
  if (choice.Left() || tk.keys.escapeRequested) {
    launcher.image().menu.menuChoice = kLauncherEnd;
    return false;
  }
  const int item = choice.item;
  if (item < 1 || item > kLauncherItems) return true;
  toolkit::ClearScreen(tk);
  toolkit::WriteCentred(tk, 12, kLoading[item - 1]);
  const LauncherImage& image = launcher.image();
  StartChild(launcher, ImageText(image, image.menu.programName[item - 1]),
             item == 1 ? launcher.tutorArguments : std::vector<std::string>{});
  return true;
}

void SetUpLauncherPractice(Launcher& launcher, const practice::PracticeOptions& options) {
  launcher.practice = options;
  launcher.askStudent = options.recordPath && !options.student;
  launcher.tutorArguments = practice::PracticeArguments(options);
  if (options.seed) launcher.tk.masterMenuLine = practice::SeedLine(*options.seed);
}

void StartChild(Launcher& launcher, std::string_view programName,
                const std::vector<std::string>& arguments) {
  toolkit::Toolkit& tk = launcher.tk;
  platform::Processes& processes = launcher.processes;
  if (processes.ConventionalMemoryKB() > kSwapMemoryKB) {
    tk.platform.SuspendScreen();
    if (arguments.empty()) processes.RunProgram(std::string(programName), "");
    else processes.RunProgramWithArguments(std::string(programName), arguments);
    tk.platform.ResumeScreen();
    ReportChildError(launcher);
    return;
  }
  LauncherImage& image = launcher.image();
  StoreToolkit(image, tk);
  if (!PrepareSwap(launcher.swap, ImageEnd(image), kSwapFileName)) {
    ReportNoSwapSpace(launcher);
    return;
  }
  tk.platform.SuspendScreen();
  // The program name lies in the image; RunSwapped copies it before the
  // image goes away.
  if (arguments.empty()) RunSwapped(launcher.swap, programName, "");
  else RunSwapped(launcher.swap, programName, arguments);
  LoadToolkit(image, tk);
  tk.platform.ResumeScreen();
  ReleaseSwap(launcher.swap);
  ReportChildError(launcher);
}

}  // namespace launcher
