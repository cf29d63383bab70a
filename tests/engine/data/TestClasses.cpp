/*
 * Puts the test components, the Mode names and the fake asset kind into the engine's registries,
 * after the engine's own classes. Fixtures call it again and again, so it must be harmless to
 * repeat.
 */
#include "tests/engine/data/TestClasses.h"

#include "engine/classes/EngineClasses.h"
#include "engine/data/Assets.h"
#include "engine/data/Enums.h"
#include "engine/data/Registry.h"

namespace test {

void RegisterTestClasses() {
    eng::RegisterEngineClasses();
    eng::Enums::Register<Mode>("Mode", {{"Easy", Mode::Easy}, {"Hard", Mode::Hard}});
    eng::Registry::Register<BaseThing>();
    eng::Registry::Register<AllFields>();
    eng::Registry::Register<Counter>();
    eng::Assets::RegisterKind<FakeAsset>("fake",
                                         [](const std::string& name, std::string& error) -> std::shared_ptr<FakeAsset> {
                                             // Searching backwards from position 0 can match only
                                             // at the start, so this is a prefix test. The loader
                                             // reports failure by filling error and returning
                                             // null.
                                             if (name.rfind("missing", 0) == 0) {
                                                 error = "no fake asset \"" + name + "\"";
                                                 return nullptr;
                                             }
                                             return std::make_shared<FakeAsset>(FakeAsset{name});
                                         });
}

}  // namespace test
