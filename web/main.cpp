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
  tutor::SetUpPractice(tutor, options, &record);
  return tutor::RunTutor(tutor);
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
    if (!options.seed) {
      // A bad seed: one line on the screen, and nothing starts.
      platform::BrowserPlatform page;
      page.screen().Write("?seed= needs a whole number from 0 to " +
                          std::to_string(practice::kLargestSeed) + ", not \"" +
                          practice::PrintableName(seed->substr(0, 20)) + "\"");
      page.Present();
      return 2;
    }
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
