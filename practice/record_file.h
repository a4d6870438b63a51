// The practice record kept in a file (a RecordOutput, platform/record_output.h)
// under the printer file's rules (OpenForAppend): opened for every line, so
// that each finished line is in the file at once and a file put in its place
// meanwhile is judged afresh (one that does not begin with the header line
// is not written to).
#pragma once
#include <string>
#include <string_view>
#include <utility>

#include "platform/record_output.h"

namespace practice {

class RecordFile : public platform::RecordOutput {
 public:
  explicit RecordFile(std::string path) : path_(std::move(path)) {}
  // Whether the record can be kept at `path`: the file is created when it is
  // missing. False with `why` ("it is a symbolic link", ...) otherwise.
  static bool Check(const std::string& path, std::string& why);
  bool Append(std::string_view header, std::string_view line) override;
  std::string Name() const override { return path_; }
  std::string WhyNotWritten() const override { return why_; }
  std::string Text() const override;

 private:
  std::string path_;
  std::string why_;
};

}  // namespace practice
