// Content a hostile or careless author could write: each snippet is loaded and played for a few
// frames by the real program. None may abort (Box2D asserts), hang or grow without bound; each
// is refused or held with a message that says what is wrong. CI runs this under the sanitizers.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/RunProgram.h"

namespace {

// One piece of faulty content and what the program must say about it. The test builds a content
// folder from the object and physics texts, runs it, and compares the exit code and the output.
struct Case {
    const char* what;
    // It becomes the only element of "roots", which is why the messages place the fault under
    // /roots/0.
    const char* object;         ///< one root object of the scene
    // With nullptr no physics.json is written, so the case tests the scene alone.
    const char* physics;        ///< physics.json, or nullptr
    // Looked for as a part of the output, so a row may give only the end of a message, without the
    // path before it.
    const char* message;        ///< expected in the output
    // A run-time fault is one where each number passes the loader's range check but the
    // combination does not work. For example, a parent scale of 100000 and a child position of
    // 100000 are both within 1e6, yet they put the body at 1e10.
    int exitCode = 2;           ///< 2 for faults the loader finds, 0 for those the physics engine holds at run time
};

// Many rows sit just past a particular check. The flat triangle has an area of only 0.5 * 1 * 2e-7
// = 1e-7. In the crossing polygon, paths and edges count from 0: edge 1 runs from (2,0) to (0,1),
// edge 3 from (1,1) back to (0,0), and they meet at (2/3, 2/3). 1e300 does not fit a float at all,
// while 1e30 does and fails only the content bounds, so the two take different checks. Near 900000
// neighbouring floats are 0.0625 apart, more than the whole width of a circle of radius 0.01.
const Case CASES[] = {
    {"nearly collinear polygon",
     R"({"components": [{"type": "Rigidbody2D"}, {"type": "PolygonCollider2D", "points": [[0,0],[1,0],[0.5,2e-7]]}]})",
     nullptr, "/roots/0/components/1/points: the polygon has no area"},
    {"polygon of two points",
     R"({"components": [{"type": "PolygonCollider2D", "points": [[0,0],[1,0]]}]})", nullptr,
     "points: a polygon needs at least 3 points, got 2"},
    {"polygon crossing itself",
     R"({"components": [{"type": "PolygonCollider2D", "paths": [[[0,0],[1,0],[1,1],[0,1]], [[0,0],[2,0],[0,1],[1,1]]]}]})",
     nullptr, "paths: path 1: the polygon's edges 1 and 3 cross"},
    {"negative drag", R"({"components": [{"type": "Rigidbody2D", "drag": -1}, {"type": "CircleCollider2D"}]})",
     nullptr, "drag: expected a number from 0 to 1e+06, got -1"},
    {"negative angular drag", R"({"components": [{"type": "Rigidbody2D", "angularDrag": -0.5}]})", nullptr,
     "angularDrag: expected a number from 0 to 1e+06, got -0.5"},
    {"huge circle", R"({"components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 1e30}]})",
     nullptr, "radius: expected a number from 0 to 1e+06, got 1e+30"},
    {"negative friction", R"({"components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "friction": -1}]})",
     nullptr, "friction: expected a number from 0 to 10000, got -1"},
    {"position past the float range", R"({"position": [1e300, 0], "components": [{"type": "Rigidbody2D"}]})",
     nullptr, "/roots/0/position"},
    {"position past the content bounds", R"({"position": [1e30, 0], "components": [{"type": "Rigidbody2D"}]})",
     nullptr, "/roots/0/position: expected a number from -1e+06 to 1e+06, got 1e+30"},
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
    {"a burst count of 2e9",
     R"({"components": [{"type": "ParticleSystem", "bursts": [{"count": 2000000000}]}]})", nullptr,
     "bursts: expected a number from 0 to 100000, got 2e+09"},
    {"rate of 1e30", R"({"components": [{"type": "ParticleSystem", "rateOverTime": 1e30}]})", nullptr,
     "rateOverTime: expected a number from 0 to 100000, got 1e+30"},
    {"a billion particles", R"({"components": [{"type": "ParticleSystem", "maxParticles": 1000000000, "rateOverTime": 1e9}]})",
     nullptr, "maxParticles: expected a number from 0 to 100000, got 1e+09"},
    {"fifty million corner vertices",
     R"({"components": [{"type": "LineRenderer", "numCornerVertices": 50000000, "positions": [[0,0],[1,0],[1,1]]}]})",
     nullptr, "numCornerVertices: expected a number from 0 to 32, got 5e+07"},
    {"a number past the float range", R"({"components": [{"type": "Camera", "orthographicSize": 1e39}]})", nullptr,
     "orthographicSize: number 1e+39 is out of range"},
};

TEST(HostileContent, IsRefusedWithAMessageAndNeverAborts) {
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.what);
        namespace fs = std::filesystem;
        std::string dir = test::TempFolder("eureka-hostile");
        fs::create_directories(dir + "/scenes");
        std::ofstream(dir + "/scenes/hostile.json") << "{\"roots\": [" << c.object << "]}";
        if (c.physics) std::ofstream(dir + "/physics.json") << c.physics;
        // Thirty frames let the physics and the particles step, so content that loads but fails
        // only once it is simulated is caught too.
        auto run = test::RunProgram("--headless --frames 30 --content '" + dir + "' --scene hostile");
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        // Expected even where the exit code is 2: a load error is reported and the run still plays
        // to its end. A crash or a hang would leave this line out.
        EXPECT_NE(run.output.find("frames: 30"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

// Sprites name an emoji, a shape or a picture under images/; a picture is checked by its header
// before anything is decoded. Each fault is one message with its place and its real reason.
TEST(HostileContent, SpritesNameOnlyWhatCanBeDrawn) {
    namespace fs = std::filesystem;
    std::string dir = test::TempFolder("eureka-hostile-sprites");
    fs::create_directories(dir + "/scenes");
    fs::create_directories(dir + "/images");
    // 33 bytes of PNG header that claim a picture of 60000 x 60000 (14 GB once decoded).
    const unsigned char huge[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                  0, 0, 0xEA, 0x60, 0, 0, 0xEA, 0x60, 8, 6, 0, 0, 0, 0x80, 0xD2, 0x75, 0x42};
    // The array holds zero bytes, so its size is given instead of writing it as a string. No
    // picture data follows the header, so the refusal can only come from the size the header
    // claims.
    std::ofstream(dir + "/images/huge.png", std::ios::binary).write(reinterpret_cast<const char*>(huge), sizeof huge);
    std::ofstream(dir + "/images/text.png") << "not a picture at all";
    // The order matters: a sprite's position here is its root's number in the scene, and the
    // messages contain that number. "image:huge.png" is fourth, so its message says /roots/3.
    // Moving or inserting a row means renumbering the messages after it.
    const std::pair<const char*, const char*> sprites[] = {
        {"emoji:hello", "/roots/0/components/0/sprite: asset \"emoji:hello\": the emoji font has no picture for \"hello\""},
        {"emoji:circle", "or did you mean \"shape:circle\"?"},
        {"image:../../../../etc/passwd", "/roots/2/components/0/sprite: asset \"image:../../../../etc/passwd\": an image is named by its path inside the images folder"},
        {"image:huge.png", "/roots/3/components/0/sprite: asset \"image:huge.png\": the picture claims 60000 x 60000 pixels; images are at most 4096 x 4096"},
        {"image:text.png", "/roots/4/components/0/sprite: asset \"image:text.png\": not a PNG, JPEG or BMP file"},
    };
    // One root object for each sprite, joined by commas with none before the first, as JSON
    // requires.
    std::string roots;
    for (const auto& [sprite, message] : sprites)
        roots += std::string(roots.empty() ? "" : ",") + R"({"components": [{"type": "SpriteRenderer", "sprite": ")" +
                 sprite + "\"}]}";
    std::ofstream(dir + "/scenes/sprites.json") << "{\"roots\": [" << roots << "]}";

    auto run = test::RunProgram("--headless --frames 3 --content '" + dir + "' --scene sprites");
    EXPECT_EQ(run.exitCode, 2) << run.output;
    // Five sprites and five errors: each fault is reported once, and one bad sprite does not hide
    // the next. The number has to follow the table's length.
    EXPECT_NE(run.output.find("the content had 5 load errors"), std::string::npos) << run.output;
    // Lint is given no scene name and must find the scene in the folder by itself. It has to give
    // the same messages as the run, but it exits with 1 where the run exits with 2.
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
    // A family of generated prefabs, p0 to p(files - 1), in which each file uses the next one
    // usesPerFile times. The two shapes each pass one limit and stay under the other. The chain
    // makes about 200 objects but is far too deep. The doubling one is only 21 files deep with its
    // scene, but would make 1 + 2 + 4 + ... + 2^19 = 1048575 objects.
    struct Shape {
        const char* what;
        int files;
        int usesPerFile;
        // In the chain the scene is the first file and p0 the second, so p62 is the 64th and p63
        // the 65th, the first one past the limit of 64.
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
            // The last file uses nothing. Without the check on i + 1 it would name a prefab that
            // does not exist, and the run would report that fault as well.
            for (int k = 0; k < shape.usesPerFile && i + 1 < shape.files; ++k)
                children += std::string(k ? ", " : "") + "{\"use\": \"prefabs/p" + std::to_string(i + 1) + "\"}";
            std::ofstream(dir + "/prefabs/p" + std::to_string(i) + ".json")
                << "{\"name\": \"p" << i << "\", \"children\": [" << children << "]}";
        }
        // The scene uses only p0; the other files are reached through it.
        std::ofstream(dir + "/scenes/deep.json") << R"({"roots": [{"use": "prefabs/p0"}]})";
        auto run = test::RunProgram("--headless --frames 3 --content '" + dir + "' --scene deep");
        EXPECT_EQ(run.exitCode, 2) << run.output;
        // Both shapes exit with 2, so the frame count tells them apart: the chain still plays its
        // 3 frames, while the stopped load must not print the line.
        EXPECT_EQ(run.output.find("frames: 3") != std::string::npos, shape.plays) << run.output;
        EXPECT_NE(run.output.find(shape.message), std::string::npos) << run.output;
        // Lint loads the same includes, so it has to stop at the same limits and must not hang or
        // run out of memory either.
        auto lint = test::RunProgram("--lint --content '" + dir + "'");
        EXPECT_EQ(lint.exitCode, 1) << lint.output;
        EXPECT_NE(lint.output.find(shape.message), std::string::npos) << lint.output;
    }
}

}  // namespace
