#include "platform/record_output.h"

namespace platform {

std::string RecordText(std::string_view header, std::string_view line, bool empty) {
  std::string text;
  if (empty) {
    text.append(header);
    text += "\r\n";
  }
  text.append(line);
  text += "\r\n";
  return text;
}

}  // namespace platform
