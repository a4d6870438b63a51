// The browser edition: one page runs the launcher; starting the tutor or the
// calculator runs that program in this module with a platform of its own,
// and the launcher's menu returns when it ends. When the launcher itself
// ends, any key starts it again.
#include <memory>

#include "calculator/calculator.h"
#include "launcher/launcher.h"
#include "platform/browser_backend.h"
#include "platform/browser_page.h"
#include "platform/in_process.h"
#include "tutor/tutor.h"

namespace {

int RunTutorProgram(platform::Platform& p) {
  tutor::Tutor tutor(p);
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
  for (;;) {
    platform::BrowserPlatform page;
    platform::InProcessPrograms programs(
        {{"talquiz", RunChild<RunTutorProgram>}, {"talvor", RunChild<calculator::RunTalvor>}},
        [] { return std::make_unique<platform::BrowserPlatform>(); });
    launcher::Launcher launcher(page, programs);
    launcher::RunLauncher(launcher);
    platform::AwaitRestart(page);
  }
}
