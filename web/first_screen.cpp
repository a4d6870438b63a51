// Prints what the page shows before its module has started: the launcher's
// first screen as the page's 25 rows of HTML, one a line, then the names of
// the keys the programs take ("Ctrl+" before one with Ctrl), blank-separated.
// Built for node and run by the build; site.js writes both into index.html,
// so that the screen is there with the page's first paint and keys typed
// before the module has started are kept for it.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "launcher/launcher.h"
#include "platform/browser/browser_keys.h"
#include "platform/browser/browser_rows.h"
#include "platform/headless/headless_backend.h"
#include "platform/process/in_process.h"

namespace {

// The launcher's platform until it first waits for a key: then the screen
// is printed and the program ends.
class FirstScreen : public platform::HeadlessPlatform {
 protected:
  std::optional<platform::KeyEvent> NextKey(bool wait) override {
    if (!wait) return std::nullopt;
    for (int row = 1; row <= platform::kScreenRows; ++row)
      std::printf("%s\n", platform::RowHtml(screen(), row).c_str());
    std::string names;
    for (const platform::BrowserKey& k : platform::BrowserKeys())
      names += std::string(names.empty() ? "" : " ") + (k.ctrl ? "Ctrl+" : "") + k.name;
    std::printf("%s\n", names.c_str());
    std::fflush(stdout);
    std::_Exit(0);
  }
};

}  // namespace

int main() {
  FirstScreen page;
  platform::InProcessPrograms programs({}, [] { return std::make_unique<platform::HeadlessPlatform>(); });
  launcher::Launcher launcher(page, programs);
  launcher::RunLauncher(launcher);
  std::fprintf(stderr, "first_screen: the launcher ended without waiting for a key\n");
  return 1;
}
