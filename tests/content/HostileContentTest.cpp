// Content a hostile or careless author could write: each snippet is loaded and played for a few
// frames by the real program. None may abort (Box2D asserts), hang or grow without bound; each
// is refused or held with a message that says what is wrong. CI runs this under the sanitizers.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/render/Image.h"
#include "tests/support/RunProgram.h"

namespace {

// One row of the table below. The object text is put alone into the "roots" list of a generated
// scene, which is why the expected places begin with /roots/0 or with the object's own name. The
// message is searched for as a substring, so a row may give just the part that matters, such as
// "/roots/0/position".
struct Case {
    const char* what;
    const char* object;   ///< one root object of the scene
    const char* physics;  ///< physics.json, or nullptr
    const char* message;  ///< expected in the output
    int exitCode = 2;     ///< 2 for faults the loader finds, 0 for those the physics engine holds at run time
};

// Each row aims at one limit. The thin triangle has an area of 0.5 * 1 * 2e-7 = 1e-7, which counts
// as none. In the crossing path, edges count from 0: edge 1 runs from (2,0) to (0,1) and edge 3
// from (1,1) back to (0,0), and they meet at x = y = 2/3. In the "Far" row each number is within
// the content bounds, but 100000 * 100000 puts the body at 1e10, past 1e6, so the fault shows up
// at run time and the exit code is 0.
const Case CASES[] = {
    {"nearly collinear polygon",
     R"({"components": [{"type": "Rigidbody2D"}, {"type": "PolygonCollider2D", "points": [[0,0],[1,0],[0.5,2e-7]]}]})",
     nullptr, "/roots/0/components/1/points: the polygon has no area"},
    {"polygon of two points", R"({"components": [{"type": "PolygonCollider2D", "points": [[0,0],[1,0]]}]})", nullptr,
     "points: a polygon needs at least 3 points, got 2"},
    {"polygon crossing itself",
     R"({"components": [{"type": "PolygonCollider2D", "paths": [[[0,0],[1,0],[1,1],[0,1]], [[0,0],[2,0],[0,1],[1,1]]]}]})",
     nullptr, "paths: path 1: the polygon's edges 1 and 3 cross"},
    {"negative drag", R"({"components": [{"type": "Rigidbody2D", "drag": -1}, {"type": "CircleCollider2D"}]})", nullptr,
     "drag: expected a number from 0 to 1e+06, got -1"},
    {"negative angular drag", R"({"components": [{"type": "Rigidbody2D", "angularDrag": -0.5}]})", nullptr,
     "angularDrag: expected a number from 0 to 1e+06, got -0.5"},
    {"huge circle", R"({"components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 1e30}]})",
     nullptr, "radius: expected a number from 0 to 1e+06, got 1e+30"},
    {"negative friction", R"({"components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "friction": -1}]})",
     nullptr, "friction: expected a number from 0 to 10000, got -1"},
    {"position past the float range", R"({"position": [1e300, 0], "components": [{"type": "Rigidbody2D"}]})", nullptr,
     "/roots/0/position"},
    {"position past the content bounds", R"({"position": [1e30, 0], "components": [{"type": "Rigidbody2D"}]})", nullptr,
     "/roots/0/position: expected a number from -1e+06 to 1e+06, got 1e+30"},
    {"scale past the content bounds", R"({"scale": -2e6})", nullptr,
     "/roots/0/scale: expected a number from -1e+06 to 1e+06, got -2e+06"},
    {"rotation past the float range", R"({"rotation": 1e300})", nullptr, "/roots/0/rotation"},
    {"a body placed past the physics bounds by its parent's scale",
     R"({"name": "Far", "scale": 100000, "children": [{"name": "Body", "position": [100000, 0],
         "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D"}]}]})",
     nullptr, "Far/Body: position is beyond ±1e6 or not a number; the physics engine holds it at the edge", 0},
    {"tiny shape far from its body",
     R"({"name": "Body", "components": [{"type": "Rigidbody2D"}],
         "children": [{"name": "Tip", "position": [900000, 0], "components": [{"type": "CircleCollider2D", "radius": 0.01}]}]})",
     nullptr, "Body/Tip: CircleCollider2D has a shape too large, or too small for its distance from its body", 0},
    {"joint to its own body",
     R"({"name": "Self", "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D"},
         {"type": "HingeJoint2D", "connectedBody": "@Self"}]})",
     nullptr, "Self: HingeJoint2D is connected to its own body; the joint is left out", 0},
    {"gravity of 1e300", R"({"components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D"}]})",
     R"({"gravity": [0, -1e300]})", "/gravity: expected [x, y] with numbers from -10000 to 10000"},
    {"a billion iterations", R"({"components": [{"type": "Rigidbody2D"}]})", R"({"positionIterations": 1000000000})",
     "/positionIterations: expected a whole number from 1 to 100"},
    {"looping particles of no duration",
     R"({"components": [{"type": "ParticleSystem", "duration": 1e-30, "loop": true}]})", nullptr,
     "duration: expected a number from 0.001 to 100000, got 1e-30"},
    {"two billion burst cycles",
     R"({"components": [{"type": "ParticleSystem", "bursts": [{"time": 0, "count": 10, "cycles": 2000000000, "interval": 0}]}]})",
     nullptr, "bursts: expected a number from 0 to 100000, got 2e+09"},
    {"a burst count of 2e9", R"({"components": [{"type": "ParticleSystem", "bursts": [{"count": 2000000000}]}]})",
     nullptr, "bursts: expected a number from 0 to 100000, got 2e+09"},
    {"rate of 1e30", R"({"components": [{"type": "ParticleSystem", "rateOverTime": 1e30}]})", nullptr,
     "rateOverTime: expected a number from 0 to 100000, got 1e+30"},
    {"a billion particles",
     R"({"components": [{"type": "ParticleSystem", "maxParticles": 1000000000, "rateOverTime": 1e9}]})", nullptr,
     "maxParticles: expected a number from 0 to 100000, got 1e+09"},
    {"fifty million corner vertices",
     R"({"components": [{"type": "LineRenderer", "numCornerVertices": 50000000, "positions": [[0,0],[1,0],[1,1]]}]})",
     nullptr, "numCornerVertices: expected a number from 0 to 32, got 5e+07"},
    {"a number past the float range", R"({"components": [{"type": "Camera", "orthographicSize": 1e39}]})", nullptr,
     "orthographicSize: number 1e+39 is out of range"},
    {"a capsule of no size",
     R"({"components": [{"type": "Rigidbody2D"}, {"type": "CapsuleCollider2D", "size": [0, 0]}]})", nullptr,
     "/roots/0/components/1/size: a capsule needs a width and a height above 0"},
    {"a capsule too thin for the physics engine",
     R"({"name": "Thin", "components": [{"type": "Rigidbody2D"}, {"type": "CapsuleCollider2D", "size": [0.001, 1]}]})",
     nullptr, "Thin: CapsuleCollider2D is too thin for the physics engine", 0},
};

// Runs the program once for each row, so a row that crashes it fails alone and the loop goes on to
// the next. The checks are EXPECTs for the same reason.
TEST(HostileContent, IsRefusedWithAMessageAndNeverAborts) {
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.what);
        namespace fs = std::filesystem;
        // Asked for inside the loop because physics.json is written for some rows and not for
        // others: in a folder shared by the rows, the gravity of one row would still be there for
        // the next.
        std::string dir = test::TempFolder("eureka-hostile");
        fs::create_directories(dir + "/scenes");
        // The stream is a temporary that is destroyed, and so flushed and closed, at the end of
        // this statement. The file is complete before the program starts.
        std::ofstream(dir + "/scenes/hostile.json") << "{\"roots\": [" << c.object << "]}";
        if (c.physics) std::ofstream(dir + "/physics.json") << c.physics;
        auto run = test::RunProgram("--headless --frames 30 --content '" + dir + "' --scene hostile");
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        // Expected for the rows with exit code 2 as well: a refused object does not end the run,
        // the scene plays its 30 frames without it and the fault is reported in the exit code.
        EXPECT_NE(run.output.find("frames: 30"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

// Sprites name an emoji, a shape or a picture under images/; a picture is checked by its header
// before anything is decoded. Each fault is one message with its place and its real reason.
TEST(HostileContent, SpritesNameOnlyWhatCanBeDrawn) {
    namespace fs = std::filesystem;
    // All five sprites share one folder and one scene, so the test also shows that loading goes on
    // after a fault and reports the later ones too.
    std::string dir = test::TempFolder("eureka-hostile-sprites");
    fs::create_directories(dir + "/scenes");
    fs::create_directories(dir + "/images");
    // 33 bytes of PNG header that claim a picture of 60000 x 60000 (14 GB once decoded).
    const unsigned char huge[] = {0x89, 'P',  'N',  'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I',  'H',  'D',  'R', 0,
                                  0,    0xEA, 0x60, 0,   0,    0xEA, 0x60, 8,    6, 0, 0, 0,  0x80, 0xD2, 0x75, 0x42};
    // Binary mode keeps the line-end bytes of the header as they are on every platform. The length
    // comes from sizeof, which works because huge is an array here and not a pointer.
    std::ofstream(dir + "/images/huge.png", std::ios::binary).write(reinterpret_cast<const char*>(huge), sizeof huge);
    // The name ends in .png but the content is plain text; the expected message shows that the
    // kind of a picture is judged by its bytes and not by its extension.
    std::ofstream(dir + "/images/text.png") << "not a picture at all";
    // The order matters: the position of a sprite in this list becomes its index in "roots", and
    // the messages quote it. "image:huge.png" is the fourth entry and so is expected at /roots/3;
    // moving or inserting an entry means renumbering the messages.
    const std::pair<const char*, const char*> sprites[] = {
        {"emoji:hello",
         "/roots/0/components/0/sprite: asset \"emoji:hello\": the emoji font has no picture for \"hello\""},
        {"emoji:circle", "or did you mean \"shape:circle\"?"},
        {"image:../../../../etc/passwd",
         "/roots/2/components/0/sprite: asset \"image:../../../../etc/passwd\": an image is named by its path inside "
         "the images folder"},
        {"image:huge.png",
         "/roots/3/components/0/sprite: asset \"image:huge.png\": the picture claims 60000 x 60000 pixels; images are "
         "at most 4096 x 4096"},
        {"image:text.png", "/roots/4/components/0/sprite: asset \"image:text.png\": not a PNG, JPEG or BMP file"},
    };
    // Builds one root object for each sprite, with a comma before each but the first, since JSON
    // allows no trailing comma.
    std::string roots;
    for (const auto& [sprite, message] : sprites)
        roots += std::string(roots.empty() ? "" : ",") + R"({"components": [{"type": "SpriteRenderer", "sprite": ")" +
                 sprite + "\"}]}";
    std::ofstream(dir + "/scenes/sprites.json") << "{\"roots\": [" << roots << "]}";

    auto run = test::RunProgram("--headless --frames 3 --content '" + dir + "' --scene sprites");
    EXPECT_EQ(run.exitCode, 2) << run.output;
    // The 5 is the number of entries in sprites: one error each, with no follow-up errors. It has
    // to change together with the list.
    EXPECT_NE(run.output.find("the content had 5 load errors"), std::string::npos) << run.output;
    // The linter reads the same folder and must give the same messages as the game, but it reports
    // errors with exit code 1 where the game uses 2.
    auto lint = test::RunProgram("--lint --content '" + dir + "'");
    EXPECT_EQ(lint.exitCode, 1) << lint.output;
    for (const auto& [sprite, message] : sprites) {
        SCOPED_TRACE(sprite);
        EXPECT_NE(run.output.find(message), std::string::npos) << run.output;
        EXPECT_NE(lint.output.find(message), std::string::npos) << lint.output;
    }
}

// Includes are bounded in depth (no stack overflow however long the chain) and in what they make
// (files that each use the next twice would double the objects at every step).
TEST(HostileContent, IncludesAreBoundedInDepthAndInObjects) {
    namespace fs = std::filesystem;
    // Describes a set of generated prefabs in which file i uses file i + 1 usesPerFile times. One
    // use gives a chain that grows in depth alone; two uses double the objects at each step. The
    // rows are chosen so that each passes one limit and stays under the other.
    struct Shape {
        const char* what;
        // 200 files with one use each make a few hundred objects at most but pass the depth limit
        // of 64. 20 files with two uses stay well under that depth, yet would make 1 + 2 + 4 + ...
        // + 2^19 = 1,048,575 objects, past the limit of 100000.
        int files;
        int usesPerFile;
        const char* message;
        bool plays;  ///< whether the scene still plays (a load that stops leaves nothing to play)
    } shapes[] = {
        {"a chain of 200 files", 200, 1,
         "includes nest more than 64 files deep (scenes/deep.json → … → prefabs/p62.json → prefabs/p63.json)", true},
        {"20 files that each use the next twice", 20, 2,
         "the file makes more than 100000 objects (counting those of its includes); the load stops", false},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.what);
        std::string dir = test::TempFolder("eureka-hostile-includes");
        fs::create_directories(dir + "/prefabs");
        fs::create_directories(dir + "/scenes");
        for (int i = 0; i < shape.files; ++i) {
            std::string children;
            // The test on i + 1 leaves the last file without children. Otherwise it would use a
            // prefab that does not exist (p200 in the chain of 200), and a second kind of error
            // would mix with the one under test.
            for (int k = 0; k < shape.usesPerFile && i + 1 < shape.files; ++k)
                children += std::string(k ? ", " : "") + "{\"use\": \"prefabs/p" + std::to_string(i + 1) + "\"}";
            std::ofstream(dir + "/prefabs/p" + std::to_string(i) + ".json")
                << "{\"name\": \"p" << i << "\", \"children\": [" << children << "]}";
        }
        std::ofstream(dir + "/scenes/deep.json") << R"({"roots": [{"use": "prefabs/p0"}]})";
        auto run = test::RunProgram("--headless --frames 3 --content '" + dir + "' --scene deep");
        EXPECT_EQ(run.exitCode, 2) << run.output;
        // Compares two truths instead of expecting the line: a chain that is too deep is cut and
        // the rest still plays, while too many objects stop the load, and then the frame count
        // must be absent.
        EXPECT_EQ(run.output.find("frames: 3") != std::string::npos, shape.plays) << run.output;
        EXPECT_NE(run.output.find(shape.message), std::string::npos) << run.output;
        auto lint = test::RunProgram("--lint --content '" + dir + "'");
        EXPECT_EQ(lint.exitCode, 1) << lint.output;
        EXPECT_NE(lint.output.find(shape.message), std::string::npos) << lint.output;
    }
}

// Every hostile run is bounded: it ends by itself well within the time (a hang is a failure, not a
// wait), and its memory stays far below what the faults would take unchecked (gigabytes). The
// bounds leave room for the sanitizer build, which is slower and larger.
constexpr double RUN_SECONDS = 60;
// Compared with the peak memory of the child program, not of this test, so the large strings the
// tests build for themselves do not count.
constexpr double RUN_MEGABYTES = 1500;

// Uses EXPECT and not ASSERT, so that the caller's checks of exit code and message still run after
// a bound is broken and the log shows everything that went wrong at once.
void ExpectBounded(const test::BoundedRun& run) {
    EXPECT_FALSE(run.timedOut) << "still running after " << RUN_SECONDS << " s\n" << run.output;
    EXPECT_LT(run.peakMegabytes, RUN_MEGABYTES) << run.output;
}

// A mirror of the real content folder made of links, with the file at rel replaced by make(path).
std::string ContentWith(const std::string& rel, const std::function<void(const std::string&)>& make) {
    namespace fs = std::filesystem;
    fs::path real = fs::path(EUREKA_SOURCE_DIR) / "content";
    std::string dir = test::TempFolder("eureka-hostile-files");
    // The three paths walk down together: source in the real folder, mirror in the copy, and rest
    // gives the part to follow. For "levels/ReverOroz/Level 1.json" the loop links everything
    // beside "levels", then everything beside "ReverOroz", then the other files of that folder.
    fs::path mirror = dir, source = real, rest = rel;
    for (auto part = rest.begin(); part != rest.end(); ++part) {
        bool last = std::next(part) == rest.end();
        // The entry on the way to rel is left out of the links. A link in its place would lead
        // back into the real content folder, and the replacement would then be made there.
        for (const auto& entry : fs::directory_iterator(source))
            if (entry.path().filename() != *part) fs::create_symlink(entry.path(), mirror / entry.path().filename());
        // Stops before a folder is made for the last part: that name must stay free for make.
        if (last) break;
        source /= *part;
        mirror /= *part;
        // A real folder and not a link, for its entries are to differ from those of the source.
        fs::create_directory(mirror);
    }
    // Nothing exists at this path yet, as both mkfifo and create_symlink need: each fails on a
    // name that is already taken.
    make((fs::path(dir) / rel).string());
    return dir;
}

// A FIFO would hang whoever reads it and a device never ends: in place of any kind of content file
// each is refused by name, by the linter and by a run of the game, which then exits 2.
TEST(HostileContent, AFifoOrADeviceInPlaceOfAContentFileIsRefused) {
    // ASSERT_EQ returns from this lambda and not from the test that calls it, so after a failed
    // mkfifo the test carries on and its later checks fail too.
    const auto fifo = [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path; };
    // A link is enough to stand for a device, since making a device node needs special rights and
    // opening the link opens /dev/zero itself.
    const auto device = [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); };
    const char* const PLAY = "--play ReverOroz/1 --frames 240";
    const struct {
        const char* rel;
        const char* what;
        const char* run;  ///< a run that reads the file
    } files[] = {
        {"text/en.json", "a text table", PLAY},
        {"device.json", "device settings", PLAY},
        {"physics.json", "physics settings", PLAY},
        {"levels/ReverOroz/Level 1.json", "a level", PLAY},
        {"ui/hud.json", "a screen", PLAY},
        {"anim/panel.json", "an animator", "--scene ui-showcase --frames 10"},
        {"images/ui/button.png", "a picture", PLAY},
        {"sounds/appear.json", "a sound recipe", PLAY},
    };
    // Every file is tried with both kinds: 8 files and 2 kinds make 16 folders, each linted once
    // and run once. The two lambdas have different types, so both are wrapped in std::function to
    // fit in one list.
    for (const auto& [rel, what, play] : files)
        for (const auto& [kind, make] : {std::pair{"a FIFO", std::function<void(const std::string&)>(fifo)},
                                         std::pair{"a device", std::function<void(const std::string&)>(device)}}) {
            SCOPED_TRACE(std::string(kind) + " as " + what + " (" + rel + ")");
            std::string dir = ContentWith(rel, make);
            std::string refusal = std::string(rel) + ": not a regular file (" + kind + ")";
            // The time limit matters here: opening a FIFO for reading blocks until someone opens
            // it for writing, and nobody does.
            auto lint = test::RunProgramBounded("--lint --content '" + dir + "'", RUN_SECONDS);
            ExpectBounded(lint);
            EXPECT_EQ(lint.exitCode, 1) << lint.output;
            EXPECT_NE(lint.output.find(refusal), std::string::npos) << lint.output;
            auto run =
                test::RunProgramBounded("--headless " + std::string(play) + " --content '" + dir + "'", RUN_SECONDS);
            ExpectBounded(run);
            EXPECT_EQ(run.exitCode, 2) << run.output;
            // Looks for the kind alone, while the linter's message above must also begin with the
            // file's path inside the content folder.
            EXPECT_NE(run.output.find("not a regular file (" + std::string(kind) + ")"), std::string::npos)
                << run.output;
        }
    // The script is read the same way.
    std::string dir = test::TempFolder("eureka-hostile-script");
    fifo(dir + "/script");
    // A script is named on the command line, so the device needs no link and is passed by its own
    // path.
    for (const std::string& script : {dir + "/script", std::string("/dev/zero")}) {
        auto run = test::RunProgramBounded("--headless --frames 2 --script " + script, RUN_SECONDS);
        ExpectBounded(run);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find("--script: " + script + ": not a regular file"), std::string::npos) << run.output;
    }
}

// Content that is well formed but asks for too much, or is of the wrong type: each class of fault
// through the real program, bounded in time and memory, refused or cut with a message at its place.
TEST(HostileContent, WhatAsksTooMuchIsBoundedAndNamed) {
    namespace fs = std::filesystem;
    std::string words, states = R"({"states": [)", canvases, hugeName(1'000'000, 'S'), drags;
    // 200000 times the 5 bytes of "word " is the 1000000 bytes that the expected message quotes.
    for (int i = 0; i < 200000; ++i) words += "word ";
    for (int i = 0; i < 200000; ++i) states += std::string(i ? "," : "") + R"({"name": "s)" + std::to_string(i) + "\"}";
    states += "]}";
    for (int i = 0; i < 3000; ++i) canvases += std::string(i ? "," : "") + R"({"type": "Canvas"})";
    for (int i = 0; i < 3000; ++i) drags += std::to_string(1 + i * 3601) + " drag 0 0 100 100 3600\n";
    // REF and TEXT are placeholders for withText. The search respects case, so the component type
    // "Text" is not mistaken for TEXT.
    const std::string textScene = R"({"roots": [{"name": "Canvas", "components": [{"type": "Canvas"REF}],
        "children": [{"name": "Title", "components": [{"type": "RectTransform", "sizeDelta": [800, 200]},
                                                      {"type": "Text", "text": "TEXT"}]}]}]})";
    auto withText = [&](const std::string& text, const std::string& ref) {
        std::string scene = textScene;
        // REF sits right after the Canvas type, so ref is either empty or starts with a comma and
        // adds a member. It is replaced before the text goes in, so the text is never searched.
        scene.replace(scene.find("REF"), 3, ref);
        scene.replace(scene.find("TEXT"), 4, text);
        return scene;
    };
    // The sprites name 20 different files, p0.png to p19.png, so that each picture counts by
    // itself. At four bytes a pixel, 4096 x 4096 takes 64 MB: four fill the budget of 256 MB and
    // the fifth goes over.
    std::string pictures = R"({"roots": [)";
    for (int i = 0; i < 20; ++i)
        pictures += std::string(i ? "," : "") + R"({"components": [{"type": "SpriteRenderer", "sprite": "image:p)" +
                    std::to_string(i) + R"(.png"}]})";
    pictures += "]}";
    // Four clips of 250 s each: two make 500 s, and the third would make 750 s, past the budget of
    // 600.
    std::string sounds = R"({"roots": [)";
    for (int i = 0; i < 4; ++i)
        sounds += std::string(i ? "," : "") + R"({"components": [{"type": "AudioSource", "clip": "long)" +
                  std::to_string(i) + "\"}]}";
    sounds += "]}";
    // The one voice sounds for 0.1 s, but the budget counts the duration the recipe asks for, so a
    // tiny file can claim a long buffer.
    const std::string longRecipe =
        R"({"duration": 250, "voices": [{"wave": "sine", "frequency": 440, "duration": 0.1}]})";

    // Hides the Case at the top of the file inside this test. These faults need several files or
    // special arguments, so a row carries whole files and its own command line.
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;  ///< relative path, text
        std::string arguments;                                   ///< after --content
        int exitCode;
        std::string message;
    } cases[] = {
        {"a title of 200,000 words",
         {{"scenes/s.json", withText(words, "")}},
         "--headless --frames 3 --scene s --screenshot DIR/s.png@2",
         0,
         "text: a text of 1000000 bytes is cut to its first 65536"},
        {"a canvas of reference size 1 x 1",
         {{"scenes/s.json", withText("Hello", R"(, "referenceResolution": [1, 1])")}},
         "--headless --frames 3 --scene s --screenshot DIR/s.png@2",
         0,
         "pixels is drawn at 512"},
        {"a 10 MB text in a text table",
         {{"text/en.json", R"({"$meta": {"name": "English"}, "Big": ")" + std::string(10 << 20, 'x') + "\"}"},
          {"scenes/s.json", R"({"roots": []})"}},
         "--headless --frames 3 --scene s",
         2,
         "text/en.json: cannot read the text table: the file is 10 MB, more than the 4 MB a text table may be"},
        {"a clip's keys written as an object",
         {{"anim/a.json",
           R"({"states": [{"name": "A", "clip": {"curves": [{"property": "alpha", "keys": {"a": [0, 1]}}]}}]})"},
          {"scenes/s.json", R"({"roots": [{"components": [{"type": "Animator", "controller": "anim/a"}]}]})"}},
         "--headless --frames 3 --scene s",
         2,
         "/states/0/clip/curves/0/keys: expected a list of [time, value] keys"},
        {"200,000 animator states", {{"anim/a.json", states}}, "--lint", 0, "lint: 1 files, 0 errors"},
        {"a type name of a million letters",
         {{"scenes/s.json", R"({"roots": [{"components": [{"type": ")" + hugeName + "\"}]}]}"}},
         "--headless --frames 3 --scene s",
         2,
         "/roots/0/components/0/type: unknown component type"},
        {"3,000 canvases on one object",
         {{"scenes/s.json", R"({"roots": [{"name": "Many", "components": [)" + canvases + "]}]}"}},
         "--headless --frames 30 --scene s",
         0,
         "Many: a second Canvas on one object is left out"},
        {"20 pictures of 4096 x 4096",
         {{"scenes/s.json", pictures}},
         "--headless --frames 3 --scene s",
         2,
         "would take the pictures loaded past their budget of 256 MB"},
        {"four sounds of 250 s",
         {{"scenes/s.json", sounds},
          {"sounds/long0.json", longRecipe},
          {"sounds/long1.json", longRecipe},
          {"sounds/long2.json", longRecipe},
          {"sounds/long3.json", longRecipe}},
         "--headless --frames 3 --scene s",
         2,
         "past their budget of 600 s"},
        {"3,000 minute-long drags",
         {{"scenes/s.json", R"({"roots": []})"}, {"drags.script", drags}},
         "--headless --frames 3 --scene s --script DIR/drags.script",
         2,
         "line 56: the script goes over its budget of 200000 steps"},
        {"a key given twice",
         {{"scenes/s.json", R"({"roots": [{"name": "A", "name": "B"}]})"}},
         "--headless --frames 3 --scene s",
         2,
         "scenes/s.json:1:34: the key \"name\" is repeated in this object (the last one counts)"},
    };
    // One picture of 4096 x 4096 (a few tens of KB as a PNG), copied for each sprite.
    std::string picture = test::TempFolder("eureka-hostile-picture") + "/p.png";
    // Made once, since encoding a picture this large costs more than copying the file. ASSERT ends
    // the test here if it cannot be saved, as the copies below would have no source.
    ASSERT_TRUE(eng::Image(4096, 4096).SavePng(picture));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string dir = test::TempFolder("eureka-hostile-much");
        for (const auto& [rel, text] : c.files) {
            fs::create_directories(fs::path(dir + "/" + rel).parent_path());
            std::ofstream(dir + "/" + rel) << text;
        }
        // The pictures are copied for the row whose description contains the word "pictures".
        // Rewording that description, or using the word in another row, changes which rows get
        // them.
        if (std::string(c.what).find("pictures") != std::string::npos) {
            fs::create_directories(dir + "/images");
            for (int i = 0; i < 20; ++i) fs::copy_file(picture, dir + "/images/p" + std::to_string(i) + ".png");
        }
        std::string arguments = c.arguments;
        // Replaces the first DIR and no other, so a row can use the placeholder once.
        if (size_t at = arguments.find("DIR"); at != std::string::npos) arguments.replace(at, 3, dir);
        auto run = test::RunProgramBounded("--content '" + dir + "' " + arguments, RUN_SECONDS);
        ExpectBounded(run);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output.substr(0, 3000);
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output.substr(0, 3000);
    }
}

}  // namespace
