// The browser edition: one page runs the launcher; starting the tutor or the
// calculator runs that program in this module with a platform of its own,
// and the launcher's menu returns when it ends. When the launcher itself
// ends, any key starts it again.
#include <memory>

#include "calculator/calculator_run.h"
#include "launcher/launcher.h"
#include "platform/browser_backend.h"
#include "platform/in_process.h"
#include "tutor/tutor_run.h"

namespace {

int RunTutorProgram(platform::Platform& p) {
  tutor::Tutor tutor(p);
  return tutor::RunTutor(tutor);
}

}  // namespace

int main() {
  platform::InstallBrowserKeys();
  for (;;) {
    platform::BrowserPlatform page;
    platform::InProcessPrograms programs(
        {{"talquiz", RunTutorProgram}, {"talvor", calculator::RunTalvor}},
        [] { return std::make_unique<platform::BrowserPlatform>(); });
    launcher::Launcher launcher(page, programs);
    launcher::RunLauncher(launcher);
    platform::AwaitRestart(page);
  }
}
