// Problems remade from a record line's seed, kind and number: every kind,
// first and second problem, opened in between other kinds as a student
// would, gives back the data, solutions and exact solution the student's
// run noted; another
// seed or number gives other data; an unknown kind or number none.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "tutor/menu_tree.h"
#include "tutor/problem_remake.h"
#include "tutor/tutor_run.h"

namespace {

struct Noted {
  std::string kind;
  int number;
  std::string data, solution, table;
  double exact;
};

struct Kept : platform::RecordOutput {
  int lines = 0;
  bool Append(std::string_view, std::string_view) override {
    ++lines;
    return true;
  }
  std::string Name() const override { return "the test"; }
};

// A student's tutor with seed `seed` runs every kind twice, the second round
// in reverse order, answering `answer` and skipping the detail; what each
// run noted for its record line.
std::vector<Noted> StudentRuns(uint32_t seed, const std::string& answer) {
  platform::HeadlessPlatform hp;
  hp.time = {9, 30, 0, 0, 2027, 1, 2};
  Kept kept;
  tutor::Tutor t(hp);
  practice::PracticeOptions options;
  options.seed = seed;
  tutor::SetUpPractice(t, options, &kept);
  tutor::StartTutor(t);
  std::vector<tutor::ProblemKind> kinds = tutor::ProblemKinds();
  std::vector<Noted> noted;
  for (int round = 1; round <= 2; ++round) {
    for (size_t i = 0; i < kinds.size(); ++i) {
      const tutor::ProblemKind& k = kinds[round == 1 ? i : kinds.size() - 1 - i];
      hp.Type(answer);
      hp.Press(platform::key::Enter);
      hp.Press(platform::key::Char('n'));
      tutor::RunPracticeProblem(t, k.title, k.run);
      EXPECT_TRUE(hp.ScriptEmpty()) << k.title;
      const tutor::PracticeRecord& r = t.practice.record;
      EXPECT_EQ(r.number, round);
      noted.push_back({std::string(k.title), round, r.data, r.solution, r.table, r.exactSolution});
    }
  }
  EXPECT_EQ(kept.lines, static_cast<int>(noted.size()));
  return noted;
}

TEST(ProblemRemake, EveryKindGivesWhatTheStudentsRunNoted) {
  ASSERT_EQ(tutor::ProblemKinds().size(), 41u);
  for (uint32_t seed : {2026u, 7u}) {
    for (const Noted& n : StudentRuns(seed, "12.5")) {
      SCOPED_TRACE(n.kind + " #" + std::to_string(n.number) + " seed " + std::to_string(seed));
      ASSERT_FALSE(n.data.empty());
      ASSERT_FALSE(n.solution.empty());
      auto remade = tutor::RemakeProblem(seed, n.kind, n.number);
      ASSERT_TRUE(remade.has_value());
      EXPECT_EQ(remade->data, n.data);
      EXPECT_EQ(remade->solution, n.solution);
      EXPECT_EQ(remade->table, n.table);
      EXPECT_TRUE(std::isfinite(n.exact));
      EXPECT_EQ(remade->exact, n.exact);
    }
  }
}

TEST(ProblemRemake, AnotherSeedOrNumberGivesOtherData) {
  int sameSeed = 0, sameNumber = 0, kinds = 0;
  for (const tutor::ProblemKind& k : tutor::ProblemKinds()) {
    auto a = tutor::RemakeProblem(2026, k.title, 1);
    auto b = tutor::RemakeProblem(2027, k.title, 1);
    auto c = tutor::RemakeProblem(2026, k.title, 2);
    ASSERT_TRUE(a && b && c) << k.title;
    ++kinds;
    if (a->data == b->data) ++sameSeed;
    if (a->data == c->data) ++sameNumber;
  }
  // A few kinds draw from small ranges; nearly all differ.
  EXPECT_LE(sameSeed, kinds / 10);
  EXPECT_LE(sameNumber, kinds / 10);
}

TEST(ProblemRemake, NoneForAnUnknownKindOrNumber) {
  EXPECT_FALSE(tutor::RemakeProblem(1, "NO SUCH PROBLEM", 1));
  EXPECT_FALSE(tutor::RemakeProblem(1, "future value of a single amount", 1));
  EXPECT_FALSE(tutor::RemakeProblem(1, "FUTURE VALUE OF A SINGLE AMOUNT", 0));
  EXPECT_TRUE(tutor::RemakeProblem(1, "FUTURE VALUE OF A SINGLE AMOUNT", 1));
}

TEST(ProblemKinds, FollowTheMenusWithTheItemsThatLeadThere) {
  std::vector<tutor::ProblemKind> kinds = tutor::ProblemKinds();
  ASSERT_EQ(kinds.size(), 41u);
  EXPECT_EQ(kinds.front().title, "FUTURE VALUE OF A SINGLE AMOUNT");
  EXPECT_EQ(kinds.front().path, std::vector<std::string_view>{"THE TIME VALUE OF MONEY"});
  EXPECT_EQ(kinds[11].title, "CURRENT RATIO");
  EXPECT_EQ(kinds[11].path, (std::vector<std::string_view>{"ANALYSIS OF FINANCIAL STATEMENTS",
                                                            "ANALYZING LIQUIDITY"}));
  EXPECT_EQ(kinds.back().title, "WEIGHTED AVE. COST OF CAPITAL");
  EXPECT_EQ(kinds.back().path, std::vector<std::string_view>{"THE COST OF CAPITAL"});
}

}  // namespace
