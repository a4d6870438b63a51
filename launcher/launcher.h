// The launcher program: its state, its run from start-up to the end, and the
// start of a child program, directly or with the memory image swapped out.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "launcher/memory_image.h"
#include "launcher/swap.h"
#include "platform/platform.h"
#include "practice/practice_options.h"
#include "platform/process/process.h"
#include "toolkit/menu.h"
#include "toolkit/toolkit.h"

namespace launcher {

// The memory image keeps the menu's choice as its letter: 'A' or 'B' for an
// item, kMenuEscape after ESC, kLauncherEnd once the main loop has ended.
constexpr char kMenuEscape = 'Z';
constexpr char kLauncherEnd = 'C';
// A menu's choice as the image keeps it, and the item whose letter the image
// keeps (any number; the menu starts on its first item when none is).
char ChoiceLetter(toolkit::MenuChoice choice);
int ItemOfLetter(uint8_t letter);
// With this much conventional memory or less the child runs swapped.
constexpr int kSwapMemoryKB = 256;
constexpr std::string_view kSwapFileName = "SWAP.$$$";

struct Launcher {
  Launcher(platform::Platform& p, platform::Processes& procs)
      : tk(p), processes(procs), memory(sizeof(LauncherImage)), swap(procs) {}
  toolkit::Toolkit tk;
  platform::Processes& processes;
  // The fixed state area that the swap module writes out and reads back.
  platform::MemoryBlock memory;
  SwapState swap;
  // The words the tutor is started with: the practice options passed on
  // (SetUpLauncherPractice); empty, the design's empty command line.
  std::vector<std::string> tutorArguments;
  // The practice options passed on; with a record and no student the name
  // is asked once before the master menu and passed on as --student.
  practice::PracticeOptions practice;
  bool askStudent = false;

  LauncherImage& image() { return *reinterpret_cast<LauncherImage*>(memory.data()); }
  const LauncherImage& image() const { return *reinterpret_cast<const LauncherImage*>(memory.data()); }
};

// Takes the practice options before RunLauncher: --seed, --record, --student
// and --tolerance are passed on to the tutor (never to the calculator), and
// the seed is shown on the master menu's bottom row. A record without a
// student's name: the name is asked once before the master menu.
void SetUpLauncherPractice(Launcher& launcher, const practice::PracticeOptions& options);

// Start-up, the main loop until ESC, and the end with a cleared white-on-black
// screen. Returns the exit code.
int RunLauncher(Launcher& launcher);

// The start-up steps before the main loop: the swap module, the toolkit state,
// the display, the calculator's kept state and the menu data.
void StartLauncher(Launcher& launcher);

// One pass of the main loop with the menu already answered: its items start
// their programs; leaving it (or escapeRequested) ends the loop (false).
bool ActOnChoice(Launcher& launcher, toolkit::MenuChoice choice);

// What a child that ended with an error wrote to its standard error, as the
// rows shown under the loading line: at most kChildErrorRows rows of at most
// kChildErrorWidth characters, each line of the text on rows of its own.
constexpr size_t kChildErrorRows = 8;
constexpr size_t kChildErrorWidth = 78;
std::vector<std::string> ChildErrorRows(std::string_view text);

// Starts a program and waits for it: directly when there is more than
// 256 KB of conventional memory, else with the memory image swapped out to
// "SWAP.$$$". A program that cannot be started is not reported. A program
// that ends with an error and says why on its standard error (the tutor's
// record file became unusable, say) has its lines shown under the loading
// line until a key. With
// `arguments` it gets them word by word, else the empty command line.
void StartChild(Launcher& launcher, std::string_view programName,
                const std::vector<std::string>& arguments = {});

}  // namespace launcher
