// The launcher's memory image read back from the swap file after a swapped
// child, with the file's bytes as the child left them: whole as given, the
// file as written with some bytes changed, or the file cut short or grown.
// Input: a byte choosing which (modulo 3); for the last two, two bytes of
// an offset into the image (least significant first); then the bytes
// (the image part of the file, the bytes changed there by exclusive or, or
// the bytes appended after the cut).
// Properties: the file holds the header and then the image byte for byte;
// the launcher goes on exactly when the file gives the image back unchanged,
// and then has its state and screen as before; otherwise it ends with 254,
// never with the image half read or with anything else.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "launcher/launcher.h"
#include "platform/headless/headless_backend.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/launcher/launcher_fakes.h"

namespace {

using launcher_test::FakeProcesses;
using launcher_test::Terminated;

constexpr const char* kSwapFile = "SWAP.$$$";

std::vector<uint8_t> ReadFile(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const char* name, const std::vector<uint8_t>& bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::unique_ptr<launcher_test::TempDir> workDir;
// The header a swap file of this process starts with.
std::vector<uint8_t> swapHeader;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The swap file is made in the current directory: a fresh one of our own.
  workDir = std::make_unique<launcher_test::TempDir>();
  if (!workDir->ok()) std::abort();
  swapHeader = launcher_test::WithSwapHeader({});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  const int how = in.Byte() % 3;
  size_t offset = 0;
  if (how != 0) {
    offset = in.Byte();
    offset |= static_cast<size_t>(in.Byte()) << 8;
  }
  const std::string_view bytes = in.Rest();

  platform::HeadlessPlatform hp;
  FakeProcesses processes;
  processes.conventionalMemoryKB = 256;  // the child runs swapped
  launcher::Launcher launcher(hp, processes);
  launcher::StartLauncher(launcher);
  hp.screen().GotoXY(33, 12);
  hp.screen().Write("Loading the TALVOR TUTOR....");
  launcher.tk.calculator.calcDisplay = "123.5";
  launcher.tk.calculator.calcAccumulator = 7.25;
  launcher::StoreToolkit(launcher.image(), launcher.tk);
  const uint8_t* start = launcher.memory.data();
  const std::vector<uint8_t> image(start, launcher::ImageEnd(launcher.image()));
  const platform::SavedScreen screen = hp.screen().Save();

  std::vector<uint8_t> found;
  processes.onRun = [&](const std::string&, const std::string&) {
    const std::vector<uint8_t> written = ReadFile(kSwapFile);
    FUZZ_CHECK(written.size() == swapHeader.size() + image.size() &&
                   std::equal(swapHeader.begin(), swapHeader.end(), written.begin()) &&
                   std::equal(image.begin(), image.end(), written.begin() + static_cast<long>(swapHeader.size())),
               "the swap file as written");
    const size_t header = swapHeader.size();
    found = written;
    if (how == 0) {
      found.resize(header);
      found.insert(found.end(), bytes.begin(), bytes.end());
    } else if (how == 1) {
      for (size_t i = 0; i < bytes.size() && header + offset + i < found.size(); ++i)
        found[header + offset + i] ^= static_cast<uint8_t>(bytes[i]);
    } else {
      found.resize(header + (offset < image.size() ? offset : image.size()));
      found.insert(found.end(), bytes.begin(), bytes.end());
    }
    WriteFile(kSwapFile, found);
    return 0;
  };
  int ended = -1;
  try {
    launcher::StartChild(launcher, "TALQUIZ.EXE");
  } catch (const Terminated& t) {
    ended = t.code;
  }
  FUZZ_CHECK(!found.empty(), "the child did not run");
  const size_t header = swapHeader.size();
  const bool imageBack = found.size() >= header + image.size() &&
                         std::equal(image.begin(), image.end(), found.begin() + static_cast<long>(header));
  if (imageBack) {
    FUZZ_CHECK(ended == -1, "ended with " + std::to_string(ended) + " on the image given back whole");
    FUZZ_CHECK(std::equal(image.begin(), image.end(), launcher.memory.data()), "the image read back");
    FUZZ_CHECK(hp.screen().Save() == screen, "the screen taken back");
    FUZZ_CHECK(launcher.tk.calculator.calcDisplay == "123.5" && launcher.tk.calculator.calcAccumulator == 7.25,
               "the toolkit state taken back");
  } else {
    FUZZ_CHECK(ended == launcher::kExitSwapFileUnreadable,
               "went on (" + std::to_string(ended) + ") with an image that is not the one written");
  }
  return 0;
}
