/*
 * Checks the content lint in two ways: in process, through Lint::Check and Lint::Run on the
 * fixture's scratch folder, and from outside, by running the program and matching its output and
 * exit code. Tests plant known faults in a folder and compare the reported files, places and
 * reasons, often with the totals too, so that an extra or a lost error also shows. Errors make the
 * lint exit with 1, while warnings, such as one about an old class name, leave it at 0. Tests that
 * make their own temporary folders remove them at the end, as the fixture clears only its own.
 */
#include "engine/data/Lint.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <algorithm>

#include "engine/data/Registry.h"
#include "engine/data/SceneDump.h"
#include "tests/engine/data/DataFixture.h"
#include "tests/support/RunProgram.h"

using namespace eng;
using testing::HasSubstr;

namespace {

using LintTest = test::DataTest;

// Seven files give six errors. prefabs/ball.json is sound, and so is the reference to it from
// Home.json; vi.json gives two errors, as it holds a number for LevelText and lacks Mode, which
// en.json has. The file in the unread folder counts as a file too.
TEST_F(LintTest, ReportsEveryKindOfFileWithItsPointer) {
    WriteContent("levels/ReverOroz/Level 1.json",
                 R"({"name": "Level 1", "solution": [], "components": [{"type": "AllFields", "count": "three"}]})");
    WriteContent("prefabs/ball.json", R"({"name": "Ball", "components": [{"type": "Counter"}]})");
    WriteContent("panels/Home.json",
                 R"({"name": "Home", "children": [{"use": "prefabs/ball"}, {"use": "prefabs/gone"}]})");
    WriteContent("scenes/Main.json", R"({"roots": [{"name": "A", "tga": "x"}]})");
    WriteContent("text/en.json", R"({"Common": {"LevelText": "Level", "Mode": "Mode"}})");
    WriteContent("text/vi.json", R"({"Common": {"LevelText": 7}})");
    WriteContent("prefab/ball.json", R"({"name": "Ball"})");  // a folder the game never reads
    Lint::Report report = Lint::Check(content.string());
    EXPECT_EQ(report.files, 7);
    std::vector<std::string> lines;
    // Drops everything up to the first slash, so the comparison does not depend on the scratch
    // folder's name.
    for (const LoadError& e : report.errors) lines.push_back(e.file.substr(e.file.find('/') + 1) + ": " + e.pointer);
    EXPECT_THAT(lines, testing::UnorderedElementsAre(
                           "levels/ReverOroz/Level 1.json: /components/0/count", "panels/Home.json: /children/1/use",
                           "scenes/Main.json: /roots/0/tga", "text/vi.json: /Common/LevelText",
                           "text/vi.json: /Common/Mode", "prefab/ball.json: "));
    // The comparison above takes the errors in any order, but this one needs the unread file to be
    // reported last.
    EXPECT_THAT(report.errors.back().reason, HasSubstr("no part of the game reads this file"));
    EXPECT_THAT(report.errors.back().reason, HasSubstr("did you mean \"prefabs\"?"));
}

TEST_F(LintTest, CleanFolderPassesAndSaysSo) {
    WriteContent("prefabs/ball.json", R"({"name": "Ball"})");
    // Capturing has to start before Run, which prints the summary itself.
    testing::internal::CaptureStdout();
    int code = Lint::Run(content.string());
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    EXPECT_EQ(out, "lint: 1 files, 0 errors\n");
}

TEST(ContentLintTest, CommittedContentHasNoErrors) {
    // Run without --content, so on the program's default folder. The pattern leaves the number of
    // files open, as it changes with the content.
    test::ProgramRun run = test::RunProgram("--lint");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, testing::ContainsRegex("lint: [0-9]+ files, 0 errors"));
}

TEST(ContentLintTest, ProgramFailsOnABrokenContentFolder) {
    std::string dir = test::TempFolder("lint");
    std::filesystem::create_directories(dir + "/prefabs");
    // The expected place 1:26 is the opening quote of the value, not of the "type" key, which
    // starts at column 18.
    std::ofstream(dir + "/prefabs/bad.json") << R"({"components": [{"type": "NoSuchThing"}]})";
    test::ProgramRun run = test::RunProgram("--lint --content '" + dir + "'");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_THAT(run.output,
                HasSubstr("prefabs/bad.json:1:26: /components/0/type: unknown component type \"NoSuchThing\""));
    EXPECT_THAT(run.output, HasSubstr("lint: 1 files, 1 errors"));
    std::filesystem::remove_all(dir);
}

TEST(ContentLintTest, SettingsAndImageMetaFilesAreCheckedWithTheirPlace) {
    std::string dir = test::TempFolder("lint");
    std::filesystem::create_directories(dir + "/images/ui");
    // A wrong element in gravity is blamed on the pair as a whole, at its opening bracket in
    // column 14. The layer is reported at the number itself, column 23.
    std::ofstream(dir + "/physics.json") << "{\n  \"gravity\": [0, \"down\"],\n  \"ignore\": [[\"Rope\", 40]]\n}";
    std::ofstream(dir + "/images/ui/panel.png.json")
        << "// nine-slice\n{ \"border\": [8, 8, -1, 8], \"pivt\": [0, 0] }";
    std::ofstream(dir + "/images/ui/broken.png.json") << "{ \"pixelsPerUnit\": 100,, }";
    test::ProgramRun run = test::RunProgram("--lint --content '" + dir + "'");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    for (const char* line :
         {"physics.json:2:14: /gravity: expected [x, y]", "physics.json:3:23: /ignore/0/1: layer 40 is out of range",
          "images/ui/panel.png.json:2:20: /border/2: a border cannot be negative",
          "images/ui/panel.png.json:2:36: /pivt: unknown key", "images/ui/broken.png.json:1:24: bad JSON: ",
          "images/ui/panel.png.json:2:1: no usable picture beside this meta file: cannot read"})
        EXPECT_THAT(run.output, HasSubstr(line));
    // Two errors come from physics.json, three from panel.png.json and one from broken.png.json.
    // Bad syntax ends the checks of that last file: its picture is absent too, but that is not
    // reported as well.
    EXPECT_THAT(run.output, HasSubstr("lint: 3 files, 6 errors"));
    std::filesystem::remove_all(dir);
}

// Lint checks the folder, not what an index says is in it; meta files against their pictures; and
// a text table's faults fail a run of the game as they fail lint.
TEST(ContentLintTest, IndexPicturesAndTextTablesAreCheckedAgainstWhatIsThere) {
    namespace fs = std::filesystem;
    std::string dir = test::TempFolder("lint-index");
    fs::create_directories(dir + "/images");
    fs::create_directories(dir + "/text");
    fs::create_directories(dir + "/scenes");
    fs::copy_file(std::string(EUREKA_SOURCE_DIR) + "/content/images/ui/card.png", dir + "/images/card.png");
    // The border of 5000 can only be refused by comparing it with the real picture copied above.
    // 1e30 is a valid JSON number and fails just on the pivot's range.
    std::ofstream(dir + "/images/card.png.json") << R"({"border": [0, 0, 5000, 0], "pivot": [1e30, 0]})";
    std::ofstream(dir + "/text/en.json") << R"({"$meta": {"name": "English", "font": "default"},
        "A": {"b": "x", "b": "y", "c": 3}})";
    std::ofstream(dir + "/scenes/S.json") << R"({"roots": [{"name": "Plain"}]})";
    // The index names a picture that is absent and leaves out two files that are there,
    // images/card.png.json and text/en.json. These three errors, two in the meta file and two in
    // the text table make seven. The picture and the index itself are not among the three files
    // counted.
    std::ofstream(dir + "/content.index") << "images/card.png\nscenes/S.json\nimages/gone.png\n";
    test::ProgramRun run = test::RunProgram("--lint --content '" + dir + "'");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    // The repeated key is placed at its second value, "y" in column 30, not at the key in column
    // 25.
    for (const char* line :
         {"images/card.png.json: the index ", "leaves out this file",
          "content.index: the index names \"images/gone.png\", which is not in the folder",
          "images/card.png.json:1:12: /border: the borders are wider or taller than the image (160x160 pixels)",
          "images/card.png.json:1:38: /pivot: expected [x, y] with numbers from -100 to 100",
          "text/en.json:2:30: the key \"b\" is repeated in this object (the last one counts)",
          "text/en.json:2:40: /A/c: expected text or a group of texts, got 3", "lint: 3 files, 7 errors"})
        EXPECT_THAT(run.output, HasSubstr(line));
    // The game run reads the same table and ends with the faults counted.
    fs::remove(dir + "/content.index");
    // The index, which did not name text/en.json, is gone by now. Faults in the content make a
    // game run exit with 2, where the lint exits with 1.
    run = test::RunProgram("--headless --frames 2 --content '" + dir + "' --scene S");
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_THAT(run.output, HasSubstr("text/en.json:2:40: /A/c: expected text or a group of texts, got 3"));
    EXPECT_THAT(run.output, HasSubstr("eureka: the content had"));
    fs::remove_all(dir);
}

// The walk cannot pass by mistake: a folder that is not there is an error, links are followed (a
// loop is walked once), and a link to nothing is reported rather than skipped.
TEST(ContentLintTest, TheWalkFollowsLinksAndReportsWhatItCannotRead) {
    namespace fs = std::filesystem;
    test::ProgramRun missing = test::RunProgram("--lint --content /nonexistent/eureka-content");
    EXPECT_EQ(missing.exitCode, 1) << missing.output;
    EXPECT_THAT(missing.output, HasSubstr("there is no content folder here"));
    EXPECT_THAT(missing.output, HasSubstr("lint: 0 files, 1 errors"));

    std::string dir = test::TempFolder("lint");
    std::string outside = test::TempFolder("lint-outside");
    fs::create_directories(dir + "/prefabs");
    fs::create_directories(outside + "/levels");
    std::ofstream(outside + "/bad.json") << R"({"components": [{"type": "NoSuchThing"}]})";
    std::ofstream(outside + "/levels/Level 1.json") << R"({"name": 7})";
    // Faults reached through a link are reported under the link's path in the content folder, not
    // under the target's.
    fs::create_symlink(outside + "/bad.json", dir + "/prefabs/linked.json");
    fs::create_directory_symlink(outside + "/levels", dir + "/levels");
    // This link leads back to the content folder itself. Walking it again would report linked.json
    // a second time and raise the totals checked below.
    fs::create_directory_symlink(dir, dir + "/prefabs/loop");
    fs::create_symlink(dir + "/prefabs/gone.json", dir + "/prefabs/dangling.json");
    ASSERT_EQ(mkfifo((dir + "/prefabs/fifo.json").c_str(), 0600), 0);  // would hang a reader
    fs::create_symlink("/dev/zero", dir + "/prefabs/zero.json");       // would never end
    test::ProgramRun run = test::RunProgram("--lint --content '" + dir + "'");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    // The two files counted have one error each. The dangling link, the FIFO and the device add
    // three more errors but do not count as files.
    for (const char* line : {"prefabs/linked.json:1:26: /components/0/type: unknown component type",
                             "levels/Level 1.json:1:10: /name: expected", "prefabs/dangling.json: a link to nothing",
                             "prefabs/fifo.json: not a regular file (a FIFO)",
                             "prefabs/zero.json: not a regular file (a device)", "lint: 2 files, 5 errors"})
        EXPECT_THAT(run.output, HasSubstr(line));
    // remove_all deletes links without following them, so the outside folder needs a call of its
    // own.
    fs::remove_all(dir);
    fs::remove_all(outside);
}

TEST(ContentLintTest, RangesListsEveryDeclaredRangeOnce) {
    test::ProgramRun run = test::RunProgram("--ranges");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The line break in front ties each text to the start of a line. Without it, the last check
    // below would be met by "SpriteRenderer.sortingOrder:" as well, and could not tell the base
    // from a derived class. A * in a path stands for any name or index at that step.
    for (const char* line : {"\nCircleCollider2D.radius: float, numbers from 0 to 1e+06\n",
                             "\nPolygonCollider2D.points: ", ", at most 1000 entries\n",
                             "\nParticleSystem.maxParticles: int, numbers from 0 to 100000\n",
                             // the data files' readers list theirs too
                             "\nphysics settings file: gravity: numbers from -10000 to 10000\n",
                             "\nimage meta file: pivot: numbers from -100 to 100\n", "\nsound recipe file: duration: ",
                             "\nanimator controller file: clips/*/curves/*/keys/*/1: numbers from -1e+06 to 1e+06\n",
                             "\ndevice settings file: "})
        EXPECT_THAT(run.output, HasSubstr(line));
    // A base's field is listed under the base, not again under each class derived from it.
    EXPECT_THAT(run.output, testing::Not(HasSubstr("\nSpriteRenderer.sortingOrder:")));
    EXPECT_THAT(run.output, HasSubstr("\nRenderer.sortingOrder:"));
}

}  // namespace

namespace {

// A class renamed from "Tally": content in the old name loads, is written back in the new one,
// and the lint points at each old name without failing.
TEST_F(LintTest, AnOldClassNameLoadsIsWrittenInTheNewOneAndIsFlagged) {
    Registry::Alias<test::Counter>("Tally");
    // Both names lead to the same entry, but only the old one has a newer name to give.
    EXPECT_EQ(Registry::Find("Tally"), Registry::Find("Counter"));
    EXPECT_EQ(Registry::RenamedTo("Tally"), "Counter");
    EXPECT_EQ(Registry::RenamedTo("Counter"), "") << "a current name is no alias";
    auto names = Registry::Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "Tally"), 0) << "suggestions offer current names only";

    GameObject* root = Load(R"({"name": "Box", "components": [{"type": "Tally", "hits": 4}]})");
    ASSERT_NE(root->GetComponent<test::Counter>(), nullptr);
    EXPECT_EQ(root->GetComponent<test::Counter>()->hits, 4);
    // Loading and saving again is enough to move content to the new name.
    std::string saved = SceneDump::ToJson(root).dump();
    EXPECT_THAT(saved, HasSubstr("\"Counter\""));
    EXPECT_THAT(saved, testing::Not(HasSubstr("Tally")));

    // The first component already uses the current name and must give no warning. The space before
    // the second colon puts the old name at column 14, so the place has to come from the text as
    // written.
    WriteContent("prefabs/box.json",
                 "{\"name\": \"Box\",\n \"components\": [ {\"type\": \"Counter\"},\n   {\"type\" : \"Tally\"} ]}");
    Lint::Report report = Lint::Check(content.string());
    EXPECT_TRUE(report.errors.empty());
    std::vector<LoadError> oldNames;
    // The report can hold other warnings too, such as those for classes that no content names, so
    // the ones about old names are picked out by their wording.
    for (const LoadError& w : report.warnings)
        if (w.reason.find("old name") != std::string::npos) oldNames.push_back(w);
    ASSERT_EQ(oldNames.size(), 1u);
    EXPECT_EQ(oldNames[0].line, 3);
    EXPECT_EQ(oldNames[0].column, 14);  // at the name's opening quote
    EXPECT_THAT(oldNames[0].reason, HasSubstr("\"Tally\" is the old name of \"Counter\": write \"Counter\""));
    // Warnings go to stderr, apart from the summary that Run prints to stdout.
    testing::internal::CaptureStderr();
    EXPECT_EQ(Lint::Run(content.string()), 0) << "warnings do not fail the lint";
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("warning: "));
}

TEST_F(LintTest, RegisteredClassesThatNoContentNamesAreListedAsWarnings) {
    // AllFields is built on BaseThing: naming it uses both.
    WriteContent("prefabs/box.json", R"({"name": "Box", "components": [{"type": "AllFields"}]})");
    Lint::Report report = Lint::Check(content.string());
    EXPECT_TRUE(report.errors.empty());
    // Compares the whole reason, so a change in the warning's wording would make each EXPECT_FALSE
    // below pass without checking anything; the EXPECT_TRUE for Counter guards against that.
    auto listed = [&](const std::string& name) {
        for (const LoadError& w : report.warnings)
            if (w.reason == "the class \"" + name + "\" is registered, but no content names it") return true;
        return false;
    };
    // The only content file names AllFields, which leaves Counter registered but unused.
    EXPECT_TRUE(listed("Counter"));
    EXPECT_FALSE(listed("AllFields"));
    EXPECT_FALSE(listed("BaseThing")) << "a base of a named class is used";
    EXPECT_FALSE(listed("Transform")) << "data cannot add it, so it is never named";
}

}  // namespace
