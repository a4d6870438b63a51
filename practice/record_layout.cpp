#include "practice/record_layout.h"

namespace practice {

std::string_view ProgramVersion() { return TALVOR_VERSION; }

}  // namespace practice
