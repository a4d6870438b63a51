// The launcher with its children run in-process, as in the browser edition:
// each start runs the child's function on a platform of its own and the
// launcher's menu returns with its own screen, colours and keys.
#include "platform/process/in_process.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "launcher/launcher.h"
#include "platform/headless/headless_backend.h"

namespace {

using platform::HeadlessPlatform;
namespace key = platform::key;

struct Session {
  HeadlessPlatform page;
  std::vector<HeadlessPlatform*> children;
  std::vector<std::string> firstRowSeenByChild;
  std::vector<std::string> ran;

  // A child that reads on from the launcher's script: it notes what its
  // fresh screen showed, draws in another mode and prefix, takes one key and
  // ends with exit code 7.
  platform::InProcessProgram Child(const std::string& name) {
    return {name, [this, name](platform::Platform& p) {
              auto& mine = static_cast<HeadlessPlatform&>(p);
              page.MoveScriptTo(mine);
              ran.push_back(name);
              firstRowSeenByChild.push_back(mine.Row(1));
              mine.SetExtendedPrefix(0);
              mine.SetTextMode(false);
              mine.screen().SetAttribute(0x4E);
              mine.screen().ClearWindow();
              mine.screen().Write(name);
              mine.ReadByte();
              mine.MoveScriptTo(page);
              return 7;
            }};
  }

  platform::InProcessPrograms programs{
      {Child("talquiz"), Child("talvor")},
      [this] {
        auto p = std::make_unique<HeadlessPlatform>();
        children.push_back(p.get());
        return p;
      }};
};

TEST(InProcessPrograms, TheLauncherRunsEachChildOnAFreshPlatformAndComesBack) {
  Session s;
  launcher::Launcher launcher(s.page, s.programs);
  s.page.Press(key::Enter);   // the tutor
  s.page.Press(key::Char('z'));  // the child's key
  s.page.Press(key::Down);
  s.page.Press(key::Enter);   // the calculator
  s.page.Press(key::Char('z'));
  s.page.Press(key::F1);      // the launcher's extended keys still work after the children
  s.page.Press(key::Esc);
  s.page.Press(key::Esc);
  EXPECT_EQ(launcher::RunLauncher(launcher), 0);
  EXPECT_EQ(s.ran, (std::vector<std::string>{"talquiz", "talvor"}));
  ASSERT_EQ(s.children.size(), 2u);
  EXPECT_EQ(s.firstRowSeenByChild[0], std::string(80, ' '));  // a fresh screen, not the launcher's
  EXPECT_EQ(s.firstRowSeenByChild[1], std::string(80, ' '));
  EXPECT_EQ(s.programs.lastExitCode, 7);
  EXPECT_EQ(s.page.suspends, 2);
  EXPECT_EQ(s.page.resumes, 2);
  EXPECT_TRUE(s.page.colourMode);
  EXPECT_TRUE(s.page.ScriptEmpty());
  // ESC at the menu ended it: the launcher's own cleared white-on-black screen.
  EXPECT_EQ(s.page.Row(1), std::string(80, ' '));
  EXPECT_EQ(s.page.screen().At(1, 1).attribute, 0x0F);
}

TEST(InProcessPrograms, TheMenuIsBackAfterAChild) {
  Session s;
  launcher::Launcher launcher(s.page, s.programs);
  s.page.Press(key::Char('b'));
  s.page.Press(key::Char('z'));
  s.page.Press(key::F1);
  EXPECT_THROW(launcher::RunLauncher(launcher), platform::ScriptExhausted);
  EXPECT_EQ(s.ran, (std::vector<std::string>{"talvor"}));
  // F1 after the child showed the menu help, so the menu was back with prefix 27.
  EXPECT_EQ(s.page.Row(1), "                                MENU HELP SCREEN                                ");
}

TEST(InProcessPrograms, NamesAreTheDosNamesOfTheTableAndOthersAreNotFound) {
  Session s;
  EXPECT_EQ(s.programs.RunProgram("NOSUCH.EXE", ""), platform::doserror::kFileNotFound);
  EXPECT_EQ(s.programs.RunProgram("", ""), platform::doserror::kFileNotFound);
  EXPECT_TRUE(s.ran.empty());
  EXPECT_TRUE(s.children.empty());
  s.page.Press(key::Char('z'));
  EXPECT_EQ(s.programs.RunProgram("TalQuiz.exe", "ignored words"), 0);
  EXPECT_EQ(s.ran, (std::vector<std::string>{"talquiz"}));
  EXPECT_EQ(s.programs.ConventionalMemoryKB(), 640);
}

TEST(InProcessPrograms, APlatformThatCannotBeMadeIsNotEnoughMemory) {
  platform::InProcessPrograms programs({{"talquiz", [](platform::Platform&) { return 0; }}},
                                       [] { return std::unique_ptr<platform::Platform>(); });
  EXPECT_EQ(programs.RunProgram("TALQUIZ.EXE", ""), platform::doserror::kNotEnoughMemory);
}

}  // namespace
