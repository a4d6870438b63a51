// The teacher's page's module (talvor-check.wasm): the tutor's own code for
// the records the page opens. It lists the problem kinds in the menus'
// order, makes a record line's problem again from its seed, kind and number,
// and writes CSV fields, so that the page never has a second copy of any of
// them. Each function returns its text in one buffer, valid until the next
// call; the page copies it at once.
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#else
#define EMSCRIPTEN_KEEPALIVE  // built natively too, so that g++ checks it
#endif

#include <string>

#include "practice/practice_options.h"
#include "tutor/menu_tree.h"
#include "tutor/practice_record.h"
#include "tutor/problem_remake.h"

namespace {

std::string answer;

const char* Give(std::string text) {
  answer = std::move(text);
  return answer.c_str();
}

}  // namespace

extern "C" {

// One line a kind: the titles of the items that lead to it, joined by
// " / ", a tab, and its title.
EMSCRIPTEN_KEEPALIVE const char* talvor_check_kinds() {
  std::string text;
  for (const tutor::ProblemKind& kind : tutor::ProblemKinds()) {
    for (size_t i = 0; i < kind.path.size(); ++i) {
      if (i > 0) text += " / ";
      text += kind.path[i];
    }
    text += '\t';
    text += kind.title;
    text += '\n';
  }
  return Give(text);
}

// Problem `number` of the kind titled `kind` in problem set `seed` (its
// text as the record writes it): its data, calculator solution and table
// solution, separated by tabs; empty when there is no such problem.
EMSCRIPTEN_KEEPALIVE const char* talvor_check_remake(const char* seed, const char* kind,
                                                     int number) {
  std::optional<uint32_t> set = practice::ParseSeed(seed);
  if (!set) return Give("");
  std::optional<tutor::RemadeProblem> remade = tutor::RemakeProblem(*set, kind, number);
  if (!remade) return Give("");
  return Give(remade->data + '\t' + remade->solution + '\t' + remade->table);
}

// One CSV field as the practice record writes it (RFC 4180).
EMSCRIPTEN_KEEPALIVE const char* talvor_check_csv_field(const char* text) {
  return Give(tutor::CsvField(text));
}

}  // extern "C"
