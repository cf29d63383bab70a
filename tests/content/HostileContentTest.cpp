// Content a hostile or careless author could write: each snippet is loaded and played for a few
// frames by the real program. None may abort (Box2D asserts), hang or grow without bound; each
// is refused or held with a message that says what is wrong. CI runs this under the sanitizers.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/RunProgram.h"

namespace {

struct Case {
    const char* what;
    const char* object;         ///< one root object of the scene
    const char* physics;        ///< physics.json, or nullptr
    const char* message;        ///< expected in the output
};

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
    {"position past the physics bounds",
     R"({"name": "Far", "position": [1e30, 0], "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D"}]})",
     nullptr, "Far: position is beyond ±1e6 or not a number; the physics engine holds it at the edge"},
    {"tiny shape far from its body",
     R"({"name": "Body", "components": [{"type": "Rigidbody2D"}],
         "children": [{"name": "Tip", "position": [900000, 0], "components": [{"type": "CircleCollider2D", "radius": 0.01}]}]})",
     nullptr, "Body/Tip: CircleCollider2D has a shape too large, or too small for its distance from its body"},
    {"joint to its own body",
     R"({"name": "Self", "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D"},
         {"type": "HingeJoint2D", "connectedBody": "@Self"}]})",
     nullptr, "Self: HingeJoint2D is connected to its own body; the joint is left out"},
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
        auto run = test::RunProgram("--headless --frames 30 --content '" + dir + "' --scene hostile");
        EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 2) << "exit " << run.exitCode << "\n" << run.output;
        EXPECT_NE(run.output.find("frames: 30"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

}  // namespace
