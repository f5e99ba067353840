// sixrooms-tool lint on small broken scenes: each fault names file and line.
#include <gtest/gtest.h>

#include <string>

#include "tool_process.h"

namespace sr::test {
namespace {

const std::string kLint = std::string(SIXROOMS_TEST_FIXTURES) + "/lint";

TEST(Lint, FaultsNameTheSceneFileAndLine) {
    struct Case {
        const char* scene;
        const char* where;
        const char* message;
    };
    const Case cases[] = {
        {"UnknownScript", "UnknownScript.yaml:9: ", "unknown script kind 'Sound_Se'"},
        {"DanglingReference", "DanglingReference.yaml:7: ", "no object named 'loudspeaker'"},
        {"BadFieldType", "BadFieldType.yaml:11: ", "expected a whole number"},
        {"UnboundField", "UnboundField.yaml:9: ", "field 'SE' of Sound_SE binds to nothing"},
    };
    for (const Case& c : cases) {
        ToolResult r = run_tool({"lint", "--assets", kLint, c.scene});
        EXPECT_EQ(r.code, 1) << c.scene << "\n" << r.output;
        EXPECT_NE(r.output.find(c.where), std::string::npos) << c.scene << "\n" << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.scene << "\n" << r.output;
        EXPECT_NE(r.output.find("1 scene checked, 1 with faults"), std::string::npos) << r.output;
    }
}

TEST(Lint, EveryFaultySceneIsReportedWhenNoneIsNamed) {
    ToolResult r = run_tool({"lint", "--assets", kLint});
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("5 scenes checked, 4 with faults"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("Clean.yaml"), std::string::npos) << r.output;
}

TEST(Lint, CleanScenesPass) {
    ToolResult clean = run_tool({"lint", "--assets", kLint, "Clean"});
    EXPECT_EQ(clean.code, 0) << clean.output;
    // The engine's fixture set is linted too: every field named, every asset there.
    ToolResult fixtures = run_tool({"lint", "--assets", std::string(SIXROOMS_TEST_FIXTURES) + "/assets"});
    EXPECT_EQ(fixtures.code, 0) << fixtures.output;
}

TEST(Lint, TakesASceneFileByPath) {
    ToolResult r = run_tool({"lint", kLint + "/scenes/BadFieldType.yaml"});
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("BadFieldType.yaml:11: "), std::string::npos) << r.output;
    ToolResult missing = run_tool({"lint", kLint + "/scenes/Nothing.yaml"});
    EXPECT_EQ(missing.code, 1) << missing.output;
    EXPECT_NE(missing.output.find("Nothing.yaml: no such scene file"), std::string::npos) << missing.output;
}

}  // namespace
}  // namespace sr::test
