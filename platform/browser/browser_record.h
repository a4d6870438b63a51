// The browser edition's side of the practice record and the problem set: the
// record's lines are collected by the page (web/practice_record.js), which
// offers them as a download, and the seed comes from ?seed=N in the address.
#pragma once
#include <optional>
#include <string>

#include "platform/record_output.h"

namespace platform {

// The record collected in the page for as long as it is open; never fails.
class BrowserRecord : public RecordOutput {
 public:
  bool Append(std::string_view header, std::string_view line) override;
  void ProblemStarted() override;
  std::string Name() const override { return "the page"; }
  // The lines the page holds (also those a learning platform put back).
  std::string Text() const override;
  // The page's name field (TalvorRecord.student()).
  std::optional<std::string> Student() const override;
};

// The text of ?NAME= in the page's address (NAME "seed" or "tolerance"),
// when there is one.
std::optional<std::string> BrowserQueryText(const char* name);
inline std::optional<std::string> BrowserSeedText() { return BrowserQueryText("seed"); }

}  // namespace platform
