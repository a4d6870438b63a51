// The practice options on the command line, the words that pass them on, and
// the practice record's file: created or appended to as a regular file only,
// with one header line when it is new and CR LF line ends.
#include "practice/practice_options.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "practice/record_file.h"
#include "tests/support/temp_dir.h"

namespace {

using practice::PracticeOptions;

bool Parse(std::vector<const char*> words, PracticeOptions& options, std::string& error) {
  words.insert(words.begin(), "talquiz");
  return practice::ParsePracticeOptions(static_cast<int>(words.size()), words.data(), options, error);
}

TEST(PracticeOptions, GoodArguments) {
  struct Case {
    std::vector<const char*> words;
    std::optional<uint32_t> seed;
    std::optional<std::string> record;
  };
  const Case cases[] = {
      {{}, std::nullopt, std::nullopt},
      {{"--seed", "42"}, 42u, std::nullopt},
      {{"--seed=0"}, 0u, std::nullopt},
      {{"--seed", "007"}, 7u, std::nullopt},
      {{"--seed", "4294967295"}, 4294967295u, std::nullopt},
      {{"--record", "my record.csv"}, std::nullopt, "my record.csv"},
      {{"--record=-odd.csv", "--seed", "1"}, 1u, "-odd.csv"},
      {{"--seed", "3", "--seed", "5"}, 5u, std::nullopt},
      {{"something", "--seed", "9", "else"}, 9u, std::nullopt},
  };
  for (const Case& c : cases) {
    PracticeOptions options;
    std::string error;
    ASSERT_TRUE(Parse(c.words, options, error)) << error;
    EXPECT_EQ(options.seed, c.seed);
    EXPECT_EQ(options.recordPath, c.record);
  }
}

TEST(PracticeOptions, BadArgumentsGiveOneLine) {
  const std::vector<std::vector<const char*>> cases = {
      {"--seed"},           {"--seed", "abc"},        {"--seed", "-1"},
      {"--seed", "+5"},     {"--seed", "4294967296"}, {"--seed", "12x"},
      {"--seed="},          {"--seed", " 4"},         {"--seed", "99999999999999999999999"},
      {"--record"},         {"--record="},            {"--record", "--seed", "4"},
      {"--seed", "--help"},
  };
  for (const auto& words : cases) {
    PracticeOptions options;
    std::string error;
    EXPECT_FALSE(Parse(words, options, error)) << words[0];
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
  PracticeOptions options;
  std::string error;
  EXPECT_FALSE(Parse({"--seed", "a\nb"}, options, error));
  EXPECT_EQ(error.find('\n'), std::string::npos) << "a control character is shown as '?'";
}

TEST(PracticeOptions, TheStudentAndTheTolerance) {
  PracticeOptions options;
  std::string error;
  ASSERT_TRUE(Parse({"--student", "  Ann Lee ", "--tolerance=0.5"}, options, error)) << error;
  EXPECT_EQ(options.student, "Ann Lee");
  EXPECT_EQ(options.tolerancePercent, 0.5);
  ASSERT_TRUE(Parse({"--student=Zo\xc3\xab", "--tolerance", "0"}, options, error)) << error;
  EXPECT_EQ(options.student, "Zo\xc3\xab");
  EXPECT_EQ(options.tolerancePercent, 0.0);

  struct Tolerance {
    const char* text;
    std::optional<double> value;
    const char* shown;
  };
  const Tolerance tolerances[] = {
      {"0.1", 0.1, "0.1"},     {"5", 5.0, "5"},          {"100", 100.0, "100"},
      {"2.50", 2.5, "2.5"},    {"0.000001", 1e-6, "0.000001"}, {"100.1", std::nullopt, ""},
      {"-1", std::nullopt, ""}, {"1e2", std::nullopt, ""}, {".5", std::nullopt, ""},
      {"5.", std::nullopt, ""}, {"", std::nullopt, ""},    {"0.0000001", std::nullopt, ""},
      {" 1", std::nullopt, ""}, {"1,5", std::nullopt, ""},
  };
  for (const Tolerance& t : tolerances) {
    EXPECT_EQ(practice::ParseTolerance(t.text), t.value) << t.text;
    if (t.value) {
      EXPECT_EQ(practice::ToleranceText(*t.value), t.shown) << t.text;
    }
  }
  EXPECT_EQ(practice::ToleranceText(practice::kDefaultTolerancePercent), "0.1");

  EXPECT_FALSE(practice::ParseStudentName(""));
  EXPECT_FALSE(practice::ParseStudentName("   "));
  EXPECT_FALSE(practice::ParseStudentName("Ann\tLee"));
  EXPECT_TRUE(practice::ParseStudentName(std::string(60, 'x')));
  EXPECT_FALSE(practice::ParseStudentName(std::string(61, 'x')));
  std::string sixtyUmlauts;
  for (int i = 0; i < 60; ++i) sixtyUmlauts += "\xc3\xab";
  EXPECT_TRUE(practice::ParseStudentName(sixtyUmlauts)) << "60 characters, 120 bytes";
}

TEST(PracticeOptions, AMisspeltOptionIsRefusedOtherWordsAreIgnored) {
  for (const char* word : {"--seed5", "-seed", "--Seed", "--sed", "-", "--records=x", "--help=1", "-h"}) {
    PracticeOptions options;
    std::string error;
    EXPECT_FALSE(Parse({word, "5"}, options, error)) << word;
    EXPECT_EQ(error, std::string("unknown option \"") + word + "\" (see --help)");
  }
  PracticeOptions options;
  std::string error;
  EXPECT_TRUE(Parse({"seed", "5", "record.csv"}, options, error)) << error;
  EXPECT_FALSE(options.seed);
}

TEST(PracticeOptions, HelpAndVersionAreNoted) {
  PracticeOptions options;
  std::string error;
  ASSERT_TRUE(Parse({"--seed", "12", "--help", "--version"}, options, error));
  EXPECT_TRUE(options.help);
  EXPECT_TRUE(options.version);
  EXPECT_EQ(options.seed, 12u);
}

TEST(PracticeOptions, TheWordsThatPassThemOn) {
  PracticeOptions options;
  EXPECT_TRUE(practice::PracticeArguments(options).empty()) << "the empty command line";
  options.seed = 42;
  EXPECT_EQ(practice::PracticeArguments(options), (std::vector<std::string>{"--seed", "42"}));
  options.recordPath = "class 3/rec;$HOME.csv";
  EXPECT_EQ(practice::PracticeArguments(options),
            (std::vector<std::string>{"--seed", "42", "--record", "class 3/rec;$HOME.csv"}));
  options.seed.reset();
  options.recordPath = "-rec.csv";
  EXPECT_EQ(practice::PracticeArguments(options), (std::vector<std::string>{"--record=-rec.csv"}));
  options.student = "-Ann";
  options.tolerancePercent = 0.25;
  EXPECT_EQ(practice::PracticeArguments(options),
            (std::vector<std::string>{"--record=-rec.csv", "--student=-Ann", "--tolerance", "0.25"}));

  // What they pass on reads back as the same options.
  options.seed = 4294967295u;
  std::vector<std::string> words = practice::PracticeArguments(options);
  std::vector<const char*> argv;
  for (const std::string& w : words) argv.push_back(w.c_str());
  PracticeOptions back;
  std::string error;
  ASSERT_TRUE(Parse(argv, back, error)) << error;
  EXPECT_EQ(back.seed, options.seed);
  EXPECT_EQ(back.recordPath, options.recordPath);
  EXPECT_EQ(back.student, options.student);
  EXPECT_EQ(back.tolerancePercent, options.tolerancePercent);
}

std::string FileText(const std::string& name) {
  auto bytes = test_support::FileBytes(name);
  return std::string(bytes.begin(), bytes.end());
}

TEST(RecordFile, ANewFileGetsTheHeaderOnceAndCrLfLineEnds) {
  test_support::TempDir dir;
  ASSERT_TRUE(dir.ok());
  std::string why;
  ASSERT_TRUE(practice::RecordFile::Check("rec.csv", why)) << why;
  EXPECT_TRUE(test_support::FileThere("rec.csv")) << "created by the check";
  EXPECT_EQ(FileText("rec.csv"), "");
  practice::RecordFile file("rec.csv");
  EXPECT_TRUE(file.Append("H1,H2", "a,b"));
  EXPECT_TRUE(file.Append("H1,H2", "c,d"));
  EXPECT_EQ(FileText("rec.csv"), "H1,H2\r\na,b\r\nc,d\r\n");
  // Another run appends without a header.
  practice::RecordFile again("rec.csv");
  EXPECT_TRUE(again.Append("H1,H2", "e,f"));
  EXPECT_EQ(FileText("rec.csv"), "H1,H2\r\na,b\r\nc,d\r\ne,f\r\n");
  EXPECT_EQ(file.Name(), "rec.csv");
}

TEST(RecordFile, AnotherFilePutInItsPlaceIsNotWrittenTo) {
  test_support::TempDir dir;
  ASSERT_TRUE(dir.ok());
  practice::RecordFile file("rec.csv");
  ASSERT_TRUE(file.Append("H1,H2", "a,b"));
  for (const char* other : {"Dear diary,\n", "H1,H", "H1,H2,H3\r\nx\r\n"}) {
    {
      std::FILE* f = std::fopen("rec.csv", "w");
      ASSERT_NE(f, nullptr);
      std::fputs(other, f);
      std::fclose(f);
    }
    EXPECT_FALSE(file.Append("H1,H2", "c,d")) << other;
    EXPECT_EQ(file.WhyNotWritten(), "it is no longer a practice record");
    EXPECT_EQ(FileText("rec.csv"), other);
  }
  // The same record saved by an editor with LF line ends is still the record.
  {
    std::FILE* f = std::fopen("rec.csv", "w");
    ASSERT_NE(f, nullptr);
    std::fputs("H1,H2\na,b\n", f);
    std::fclose(f);
  }
  EXPECT_TRUE(file.Append("H1,H2", "c,d"));
  ASSERT_EQ(::unlink("rec.csv"), 0);
  EXPECT_TRUE(file.Append("H1,H2", "e,f")) << "a new file again";
  EXPECT_EQ(FileText("rec.csv"), "H1,H2\r\ne,f\r\n");
}

TEST(RecordFile, OnlyARegularFileIsUsed) {
  test_support::TempDir dir;
  ASSERT_TRUE(dir.ok());
  {
    std::FILE* f = std::fopen("target.csv", "w");
    ASSERT_NE(f, nullptr);
    std::fputs("kept\n", f);
    std::fclose(f);
  }
  ASSERT_EQ(::symlink("target.csv", "link.csv"), 0);
  ASSERT_EQ(::symlink("missing.csv", "dangling.csv"), 0);
  ASSERT_EQ(::mkfifo("fifo.csv", 0600), 0);
  ASSERT_EQ(::mkdir("folder.csv", 0700), 0);
  struct Case {
    const char* name;
    const char* why;
  };
  const Case cases[] = {
      {"link.csv", "it is a symbolic link"},
      {"dangling.csv", "it is a symbolic link"},
      {"fifo.csv", "it is not a regular file"},
      {"folder.csv", "it is not a regular file"},
      {"no/such/folder.csv", "No such file or directory"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(practice::RecordFile::Check(c.name, why)) << c.name;
    EXPECT_EQ(why, c.why) << c.name;
    practice::RecordFile file(c.name);
    EXPECT_FALSE(file.Append("H", "line")) << c.name;
  }
  EXPECT_EQ(FileText("target.csv"), "kept\n");
  EXPECT_FALSE(test_support::FileThere("missing.csv"));

  // A FIFO with a reader: refused at once, nothing reaches the reader.
  int reader = ::open("fifo.csv", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  std::string why;
  EXPECT_FALSE(practice::RecordFile::Check("fifo.csv", why));
  EXPECT_FALSE(practice::RecordFile("fifo.csv").Append("H", "line"));
  char buffer[16];
  EXPECT_LE(::read(reader, buffer, sizeof buffer), 0);
  ::close(reader);
}

// A file that cannot take the line (here a file size limit, which binds
// root too): Append says so.
TEST(RecordFile, AFailedWriteIsReported) {
  test_support::TempDir dir;
  ASSERT_TRUE(dir.ok());
  pid_t pid = ::fork();
  if (pid == 0) {
    ::alarm(5);
    ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit{24, 24};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    practice::RecordFile file("rec.csv");
    if (!file.Append("Header,Line", "first")) ::_exit(2);
    ::_exit(file.Append("Header,Line", "a line longer than the bytes left") ? 1 : 0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed write is reported";
  // Only whole lines stay: the part of the second line that fitted is cut off.
  EXPECT_EQ(FileText("rec.csv"), "Header,Line\r\nfirst\r\n");
}

TEST(RecordFile, AFileWithoutWritePermissionIsRefused) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes any file";
  test_support::TempDir dir;
  ASSERT_TRUE(dir.ok());
  {
    std::FILE* f = std::fopen("rec.csv", "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
  }
  ASSERT_EQ(::chmod("rec.csv", 0444), 0);
  std::string why;
  EXPECT_FALSE(practice::RecordFile::Check("rec.csv", why));
  EXPECT_EQ(why, "Permission denied");
  EXPECT_FALSE(practice::RecordFile("rec.csv").Append("H", "line"));
}

}  // namespace
