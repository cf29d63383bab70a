// Every main-mode level's question, in every language, wraps to two lines at most at the pixel
// densities of the screens the levels are drawn for: a third line grows into the HUD above or
// the scene below (the question is centred on its line).

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/data/Localization.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextRenderer.h"
#include "game/mechanics/LevelTexts.h"
#include "tests/game/GameFixture.h"

namespace {

struct LevelQuestions : test::GameTest {};

TEST_F(LevelQuestions, WrapToTwoLinesAtMostOnTheNarrowestScreen) {
    std::string content = std::string(EUREKA_SOURCE_DIR) + "/content";
    eng::Resources::SetContentDir(content);
    eng::Template::ClearCache();
    eng::GameObject* shelf = world.CreateObject("shelf");
    shelf->SetActive(false);  // the levels are built, not played
    // Screen pixels per world unit: 9:20 (432 x 960, 5.6 units wide) and 9:16 (540 x 960, 10 high).
    const float densities[] = {432 / 5.6f, 96};
    int questions = 0;
    for (const char* language : {"en", "zh"}) {
        ASSERT_TRUE(eng::Localization::SetLanguage(language));
        for (int n = 1; std::filesystem::exists(content + "/levels/ReverOroz/Level " + std::to_string(n) + ".json");
             ++n) {
            std::string error;
            auto level = eng::Template::Load("levels/ReverOroz/Level " + std::to_string(n), error);
            ASSERT_TRUE(level) << error;
            eng::GameObject* root = level->Instantiate(shelf);
            for (auto* key : root->GetComponentsInChildren<game::LocalizedText>(true)) {
                if (!key->key.ends_with("/Question")) continue;
                auto* text = key->gameObject()->GetComponent<eng::TextRenderer>();
                ASSERT_TRUE(text) << key->key;
                ++questions;
                for (float density : densities) {
                    auto lines = eng::TextLayout::Layout(text->StyleAt(density), eng::Localization::Get(key->key));
                    EXPECT_LE(lines.size(), 2u) << "level " << n << " (" << language << ") at " << density
                                                << " pixels a unit: " << eng::Localization::Get(key->key);
                }
            }
            world.Destroy(root);
        }
    }
    EXPECT_GE(questions, 80) << "40 levels, two languages";
    eng::Localization::SetLanguage("en");
}

}  // namespace
