// The scenario runner: a file with an error is not run and the error names
// the file and the line; a good one prints what the game showed and wrote.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "sim/platform.h"
#include "sim/scenario.h"

namespace {

class ScenarioRunner : public ::testing::Test {
protected:
    void SetUp() override { dir = sim::platform::MakeTempDir("vek-scenario-test"); }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    std::string Write(const std::string& text) {
        const std::string path = dir + "/test.scn";
        std::ofstream(path) << text;
        return path;
    }

    int Run(const std::string& path, std::string& output) {
        std::ostringstream out;
        sim::ScenarioOptions options;
        options.workDir = dir + "/game";
        const int code = sim::RunScenario(path, options, out);
        output = out.str();
        return code;
    }

    std::string dir;
};

TEST_F(ScenarioRunner, ErrorsNameTheFileAndTheLineAndNothingRuns) {
    const std::string path = Write(
        "cash 100\n"
        "# a comment\n"
        "hodl INPUT_CONTEXT_X\n"
        "wait\n"
        "say \"unterminated\n"
        "file VEK.ini\n"
        "[Customization]\n");
    std::string output;
    EXPECT_EQ(Run(path, output), 2);
    EXPECT_NE(output.find(path + ":3: unknown command 'hodl'"), std::string::npos) << output;
    EXPECT_NE(output.find(path + ":4: 'wait' takes 1 argument, not 0"), std::string::npos) << output;
    EXPECT_NE(output.find(path + ":5: unterminated quote"), std::string::npos) << output;
    EXPECT_NE(output.find(path + ":6: 'file' block without its closing 'end'"), std::string::npos) << output;
    EXPECT_EQ(output.find("working directory"), std::string::npos) << "nothing was run";
}

TEST_F(ScenarioRunner, AMissingScenarioIsAnError) {
    std::string output;
    EXPECT_EQ(Run(dir + "/absent.scn", output), 2);
    EXPECT_NE(output.find("absent.scn: cannot open the scenario"), std::string::npos);
}

TEST_F(ScenarioRunner, PrintsMessagesWithTheirTimeAndTheFilesWritten) {
    const std::string path = Write(
        "time 50000\n"
        "model coach2 seats 4\n"
        "vehicle coach coach2 1 2 0\n"
        "seat coach\n"
        "wait startup\n"
        "hold INPUT_CONTEXT_X\n"
        "wait 1400\n"
        "release INPUT_CONTEXT_X\n"
        "wait 100\n"
        "expect-message \"Wagon Claimed\"\n");
    std::string output;
    EXPECT_EQ(Run(path, output), 0) << output;
    EXPECT_NE(output.find("file VEK.dat (13 bytes): 1 0 0 0 0 0 0"), std::string::npos) << output;
    EXPECT_NE(output.find(" ms] message: Wagon Claimed"), std::string::npos) << output;
    EXPECT_NE(output.find("file VEK.dat (42 bytes): 5 1 1761016051 1 2 0 0 0 0 0 -1 -1 0 0 0 0"), std::string::npos)
        << output;
}

TEST_F(ScenarioRunner, AnExpectationThatFailsFailsTheRun) {
    const std::string path = Write("wait startup\nexpect-message \"Wagon Claimed\"\n");
    std::string output;
    EXPECT_EQ(Run(path, output), 1);
    EXPECT_NE(output.find(path + ":2: expected the message \"Wagon Claimed\""), std::string::npos) << output;
}

}  // namespace
