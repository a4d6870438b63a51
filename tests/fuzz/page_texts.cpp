// The texts the page hands the module besides the seed and the keys: the
// tolerance of ?tolerance= in its address and the student's name kept in
// its storage (also --tolerance and --student on the terminal).
// Input: the tolerance's text, a line end, the name's text.
// Properties: a tolerance is taken exactly when it is a plain decimal number
// of at most 3 whole digits and 6 places from 0 to 100, and the Tolerance
// column's text of it reads back as the same tolerance; a name is taken
// exactly when, blanks at either end dropped, it is not empty, holds no
// control character and has at most 60 characters, and is then that text,
// which is taken again unchanged.
#include <string>

#include "practice/practice_options.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

bool PlainDecimal(std::string_view t, double& value) {
  const size_t point = t.find('.');
  const std::string_view whole = t.substr(0, point);
  const std::string_view places = point == std::string_view::npos ? "" : t.substr(point + 1);
  if (whole.empty() || whole.size() > 3 || places.size() > 6) return false;
  if (point != std::string_view::npos && places.empty()) return false;
  if (whole.find_first_not_of("0123456789") != std::string_view::npos ||
      places.find_first_not_of("0123456789") != std::string_view::npos)
    return false;
  value = std::stod(std::string(t));
  return value <= 100;
}

void CheckTolerance(std::string_view text) {
  const std::optional<double> tolerance = practice::ParseTolerance(text);
  double expected = -1;
  const bool plain = PlainDecimal(text, expected);
  FUZZ_CHECK(tolerance.has_value() == plain, "tolerance " + fuzz::Printable(text));
  if (!tolerance) return;
  FUZZ_CHECK(*tolerance == expected, "tolerance " + fuzz::Printable(text));
  const std::string column = practice::ToleranceText(*tolerance);
  FUZZ_CHECK(practice::ParseTolerance(column) == tolerance, "the column " + column + " of " + fuzz::Printable(text));
}

void CheckStudent(std::string_view text) {
  const std::optional<std::string> name = practice::ParseStudentName(text);
  const size_t first = text.find_first_not_of(' ');
  const std::string trimmed =
      first == std::string_view::npos ? "" : std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
  bool control = false;
  size_t characters = 0;
  for (char c : trimmed) {
    control = control || static_cast<unsigned char>(c) < 32 || c == 127;
    characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  }
  const bool fine = !trimmed.empty() && !control && characters <= practice::kLongestStudentName;
  FUZZ_CHECK(name.has_value() == fine, "name " + fuzz::Printable(text));
  if (!name) return;
  FUZZ_CHECK(*name == trimmed && practice::ParseStudentName(*name) == name, "name " + fuzz::Printable(text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t end = input.find('\n');
  CheckTolerance(input.substr(0, end));
  CheckStudent(end == std::string_view::npos ? std::string_view() : input.substr(end + 1));
  return 0;
}
