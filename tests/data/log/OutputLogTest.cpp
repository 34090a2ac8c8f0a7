/*
 * Runs the log sinks and the exception catcher and compares what they leave behind. A test adds a
 * component to a scene object, sends messages through Log or straight to the component, steps
 * frames so that queued work is done, and then reads the file in the data folder or the reports
 * gathered by a callback. Errors that a test provokes through Log are announced with ExpectError
 * beforehand. Write failures are staged with a directory that has the log file's name.
 */
#include "data/log/OutputLog.h"

#include "data/log/ExcetionCatcher.h"
#include "data/log/OutputLogV2.h"
#include "engine/core/Strings.h"
#include "engine/storage/DataFolder.h"
#include "support/AppTest.h"

namespace {

using LogFiles = AppTest;

TEST_F(LogFiles, TheCopyCoversOneRunAndTheScreenShowsTheLatestErrors) {
    // The leftover must exist before the component is created, so that its absence below shows the
    // old content was dropped and not appended to.
    DataFolder::Write(OutputLog::FileName, "last run\n");
    SceneObject::Create("Log")->Add<OutputLog>();
    ExpectError("fault");
    for (int i = 1; i <= 30; ++i) Log::Error("fault {}", i);
    Log::Warning("careful");
    Step(2);
    const std::string file = DataFolder::Read(OutputLog::FileName).value_or("");
    EXPECT_THAT(file, testing::Not(testing::HasSubstr("last run")));
    EXPECT_THAT(file, testing::EndsWith("fault 30\ncareful\n"));
    // Of 30 errors the screen keeps 21, "fault 10" to "fault 30". The later warning reaches the
    // file but not this list.
    EXPECT_EQ(OutputLog::Lines().front(), "fault 10");
    EXPECT_EQ(OutputLog::Lines().back(), "fault 30");
}

TEST_F(LogFiles, WhileTheFileCannotBeWrittenOnlyTheLatestMessagesWait) {
    const auto log = SceneObject::Create("Log")->Add<OutputLog>();
    const auto obstacle = DataFolder::Path() / OutputLog::FileName;
    // A directory under the file's name makes opening the file fail. It stays empty, so the plain
    // remove below can take it away again.
    std::filesystem::create_directories(obstacle);
    // The messages are the numbers 0 to 1999, twice MaxWaiting, so the older half has to be
    // dropped and 1000 to 1999 wait for the file.
    for (size_t i = 0; i < 2 * OutputLog::MaxWaiting; ++i) log->HandleLog(LogLevel::Info, ToText(i));
    Step();
    std::filesystem::remove(obstacle);
    Step();
    const std::string file = DataFolder::Read(OutputLog::FileName).value_or("");
    EXPECT_THAT(SplitWords(file), testing::SizeIs(OutputLog::MaxWaiting));
    EXPECT_THAT(file, testing::EndsWith("\n1999\n"));
}

TEST_F(LogFiles, DatedEntriesAreAppendedAndAFailureHarmsNobody) {
    const auto obstacle = DataFolder::Path() / OutputLogV2::FileName;
    std::filesystem::create_directories(obstacle);
    OutputLogV2::WriteLog("lost");
    std::filesystem::remove(obstacle);
    OutputLogV2::WriteLog("a");
    OutputLogV2::WriteLog("b");
    // "lost" is missing because a failed write is not repeated later. The one time text stands for
    // both entries, so the comparison relies on the clock reading the same throughout.
    EXPECT_EQ(DataFolder::Read(OutputLogV2::FileName), Format("{0}a\n\n{0}b\n\n", DateTime::Now().ToString()));
}

TEST_F(LogFiles, OnlyExceptionsAreReported) {
    std::vector<std::string> reports;
    const auto catcher = SceneObject::Create("Catcher")->Add<ExcetionCatcher>();
    ExcetionCatcher::OnReport->Add(catcher, [&](const std::string& report) { reports.push_back(report); });
    ExpectError("X");
    // A plain error has the same text as the exception below but must produce no report.
    Log::Error("X alone");
    Log::Guarded("at Y", [] { throw std::runtime_error{"X"}; });
    Step();
    EXPECT_THAT(reports, testing::ElementsAre("Condition:X  Stack Trace:at Y"));
}

TEST_F(LogFiles, AnExceptionRaisedAgainAndAgainIsReportedAFewTimesOnly) {
    std::vector<std::string> reports;
    const auto catcher = SceneObject::Create("Catcher")->Add<ExcetionCatcher>();
    ExcetionCatcher::OnReport->Add(catcher, [&](const std::string& report) { reports.push_back(report); });
    ExpectError("X");
    for (int frame = 0; frame < 10; ++frame) {
        Log::Guarded("at Y", [] { throw std::runtime_error{"X"}; });
        Step();
    }
    // The same message from another place counts as a kind of its own, so it is reported although
    // "at Y" has used up its share.
    Log::Guarded("at Z", [] { throw std::runtime_error{"X"}; });
    Step();
    const std::vector<std::string> expected(ExcetionCatcher::MostReportsOfAKind, "Condition:X  Stack Trace:at Y");
    // The checks below take end() - 1 and back(), which need a filled vector, so a wrong size has
    // to stop the test here.
    ASSERT_THAT(reports, testing::SizeIs(expected.size() + 1));
    EXPECT_EQ(std::vector(reports.begin(), reports.end() - 1), expected);
    EXPECT_EQ(reports.back(), "Condition:X  Stack Trace:at Z");

    // A message that changes each time makes a new kind each time; the kinds are bounded too.
    reports.clear();
    for (size_t frame = 0; frame < 2 * ExcetionCatcher::MostKinds; ++frame) {
        Log::Guarded("at W", [frame] { throw std::runtime_error{Format("X {0}", frame)}; });
        Step();
    }
    // "at Y" and "at Z" already take two of the kinds, and clearing the vector does not give them
    // back.
    EXPECT_THAT(reports, testing::SizeIs(ExcetionCatcher::MostKinds - 2));
}

}  // namespace
