// The browser edition's session (the launcher, with the tutor and the
// calculator run in-process as its children) on headless platforms, driven
// by a key script; prints the screen of the program that waits when the
// script has run out: 25 rows of text, 25 rows of attribute bytes as hex
// pairs, then the cursor as "cursor COLUMN,ROW shown|hidden START,END" (the
// shape's scan lines). The browser tests compare it with the page cell for cell.
//   headless_session [--mono] [--seed N] KEY...
// --mono puts the monochrome marker file in place, as ?mono does in the page;
// --seed N gives the tutor and the launcher the problem set, as ?seed=N does.
// A key is a KeyboardEvent.key name ("Enter", "Escape", "F1", "ArrowDown",
// "a"), with "Ctrl+" before it for Ctrl held down; each is pressed apart.
#include <cstdio>
#include <memory>
#include <string>

#include "calculator/calculator_run.h"
#include "launcher/launcher.h"
#include "platform/browser/browser_keys.h"
#include "platform/headless/headless_backend.h"
#include "platform/process/in_process.h"
#include "practice/practice_options.h"
#include "practice/record_file.h"
#include "tutor/tutor_run.h"

namespace {

void PrintScreen(const platform::HeadlessPlatform& p) {
  for (int row = 1; row <= platform::kScreenRows; ++row) std::printf("%s\n", p.Row(row).c_str());
  for (int row = 1; row <= platform::kScreenRows; ++row) {
    for (uint8_t a : p.screen().RowAttributes(row)) std::printf("%02x", a);
    std::printf("\n");
  }
  const platform::Screen& screen = p.screen();
  platform::CursorShape shape = screen.cursorShape();
  bool shown = screen.cursorVisible() && (shape.startLine & 0x20) == 0;
  std::printf("cursor %d,%d %s %d,%d\n", screen.cursorColumn(), screen.cursorRow(),
              shown ? "shown" : "hidden", shape.startLine, shape.endLine);
}

// Runs a program; when the script runs out in it, prints its screen and ends.
int RunToEnd(platform::HeadlessPlatform& p, int (*run)(platform::Platform&)) {
  try {
    return run(p);
  } catch (const platform::ScriptExhausted&) {
    PrintScreen(p);
    std::fflush(stdout);
    std::_Exit(0);
  }
}

// The practice options and the record as the page's entry gives them.
practice::PracticeOptions options;
struct KeptRecord : platform::RecordOutput {
  std::string text;
  bool Append(std::string_view header, std::string_view line) override {
    text += platform::RecordText(header, line, text.empty());
    return true;
  }
  std::string Name() const override { return "the page"; }
} record;

int Tutor(platform::Platform& p) {
  tutor::Tutor t(p);
  tutor::SetUpPractice(t, options, &record);
  return tutor::RunTutor(t);
}

}  // namespace

int main(int argc, char** argv) {
  platform::HeadlessPlatform page;
  page.time = {10, 0, 0, 0};
  int first = 1;
  bool mono = false;
  for (; first < argc; ++first) {
    std::string option = argv[first];
    if (option == "--mono") {
      mono = true;
      page.files.insert("MONOCHRO.ME");
    } else if (option == "--seed" && first + 1 < argc) {
      options.seed = practice::ParseSeed(argv[++first]);
      if (!options.seed) {
        std::fprintf(stderr, "headless_session: bad seed %s\n", argv[first]);
        return 2;
      }
    } else {
      break;
    }
  }
  for (int i = first; i < argc; ++i) {
    std::string name = argv[i];
    bool ctrl = name.size() > 5 && name.compare(0, 5, "Ctrl+") == 0;
    if (ctrl) name.erase(0, 5);
    if (auto key = platform::FindBrowserKey(name, ctrl)) {
      page.Press(*key);
    } else if (name.size() == 1 && !ctrl) {
      page.Press(platform::key::Char(name[0]));
    } else {
      std::fprintf(stderr, "headless_session: unknown key %s\n", argv[i]);
      return 2;
    }
  }
  // A child reads on from the parent's script and hands back what is left.
  platform::HeadlessPlatform* current = &page;
  auto child = [&current](int (*run)(platform::Platform&)) {
    return [&current, run](platform::Platform& p) {
      auto& mine = static_cast<platform::HeadlessPlatform&>(p);
      platform::HeadlessPlatform* parent = current;
      parent->MoveScriptTo(mine);
      current = &mine;
      int code = RunToEnd(mine, run);
      mine.MoveScriptTo(*parent);
      current = parent;
      return code;
    };
  };
  platform::InProcessPrograms programs(
      {{"talquiz", child(Tutor)}, {"talvor", child(calculator::RunTalvor)}},
      [mono] {
        auto p = std::make_unique<platform::HeadlessPlatform>();
        p->time = {10, 0, 0, 0};
        if (mono) p->files.insert("MONOCHRO.ME");
        return p;
      });
  launcher::Launcher launcher(page, programs);
  launcher::SetUpLauncherPractice(launcher, options);
  try {
    launcher::RunLauncher(launcher);
  } catch (const platform::ScriptExhausted&) {
    PrintScreen(page);
    return 0;
  }
  std::fprintf(stderr, "headless_session: the launcher ended before the script ran out\n");
  PrintScreen(page);
  return 1;
}
