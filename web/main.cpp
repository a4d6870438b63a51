// The browser edition: one page runs the launcher; starting the tutor or the
// calculator runs that program in this module with a platform of its own,
// and the launcher's menu returns when it ends. When the launcher itself
// ends, any key starts it again. ?seed=N in the address gives the tutor its
// problem set; its practice record is always collected by the page.
#include <memory>
#include <string>

#include "calculator/calculator_run.h"
#include "launcher/launcher.h"
#include "platform/browser/browser_backend.h"
#include "platform/browser/browser_page.h"
#include "platform/browser/browser_record.h"
#include "platform/process/in_process.h"
#include "practice/practice_options.h"
#include "tutor/tutor_run.h"

namespace {

practice::PracticeOptions options;
platform::BrowserRecord record;

int RunTutorProgram(platform::Platform& p) {
  tutor::Tutor tutor(p);
  std::string error;
  if (!tutor::SetUpPractice(tutor, options, &record, &error)) {
    // The page's record holds other text (put there from elsewhere): no
    // line is added to it; two rows say why, until a key.
    p.screen().Write("The practice record in this page cannot be continued:");
    p.screen().GotoXY(1, 2);
    p.screen().Write(error.substr(0, 80));
    p.ReadByte();
    return 2;
  }
  return tutor::RunTutor(tutor);
}

// One line on the screen for a bad value in the address; nothing starts.
int RefuseAddress(const std::string& message) {
  platform::BrowserPlatform page;
  page.screen().Write(message);
  page.Present();
  return 2;
}

// A child program, with the page told while it runs (leaving then asks first).
template <int (*kRun)(platform::Platform&)>
int RunChild(platform::Platform& p) {
  talvor_page_program(1);
  int code = kRun(p);
  talvor_page_program(0);
  return code;
}

}  // namespace

int main() {
  platform::InstallBrowserKeys();
  if (std::optional<std::string> seed = platform::BrowserSeedText()) {
    options.seed = practice::ParseSeed(*seed);
    if (!options.seed)
      return RefuseAddress("?seed= needs a whole number from 0 to " +
                           std::to_string(practice::kLargestSeed) + ", not \"" +
                           practice::PrintableName(seed->substr(0, 20)) + "\"");
  }
  if (std::optional<std::string> tolerance = platform::BrowserQueryText("tolerance")) {
    options.tolerancePercent = practice::ParseTolerance(*tolerance);
    if (!options.tolerancePercent)
      return RefuseAddress("?tolerance= needs a percentage from 0 to 100, not \"" +
                           practice::PrintableName(tolerance->substr(0, 20)) + "\"");
  }
  for (;;) {
    platform::BrowserPlatform page;
    platform::InProcessPrograms programs(
        {{"talquiz", RunChild<RunTutorProgram>}, {"talvor", RunChild<calculator::RunTalvor>}},
        [] { return std::make_unique<platform::BrowserPlatform>(); });
    launcher::Launcher launcher(page, programs);
    launcher::SetUpLauncherPractice(launcher, options);
    launcher::RunLauncher(launcher);
    platform::AwaitRestart(page);
  }
}
