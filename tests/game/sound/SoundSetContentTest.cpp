// The game's own sound set: every named effect has a clip, effects are short, the two music
// loops are long and join without a click, the pools have choice, and no two clips are the same.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>

#include "engine/audio/AudioClip.h"
#include "engine/classes/EngineClasses.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "game/registry.h"
#include "game/sound/SoundSet.h"

namespace test {
namespace {

class SoundSetContent : public ::testing::Test {
protected:
    eng::World world;
    std::string previous;
    game::SoundSet* set = nullptr;

    // When an assertion here fails, gtest skips the test body but still runs TearDown. The content
    // directory is then put back correctly because it was saved before the first assertion.
    void SetUp() override {
        eng::RegisterEngineClasses();
        game::RegisterGameClasses();
        previous = eng::Resources::ContentDir();
        eng::Resources::SetContentDir(std::string(EUREKA_SOURCE_DIR) + "/content");
        std::string error;
        auto prefab = eng::Template::Load("prefabs/sound/SoundSet", error);
        ASSERT_TRUE(prefab) << error;
        eng::GameObject* o = prefab->Instantiate();
        ASSERT_TRUE(o);
        set = o->GetComponent<game::SoundSet>();
        ASSERT_TRUE(set);
    }
    void TearDown() override { eng::Resources::SetContentDir(previous); }
};

bool IsMusic(game::SFX s) {
    return s == game::SFX::theme || s == game::SFX::menutheme;
}

TEST_F(SoundSetContent, EveryEffectHasAShortClipAndTheMusicLoopsAreLong) {
    // Values 0 to 38 are checked by number, so an effect numbered 39 or higher goes unchecked
    // until this bound is raised.
    for (int i = 0; i < 39; ++i) {
        auto sfx = static_cast<game::SFX>(i);
        auto clip = set->GetClip(sfx);
        // A missing clip ends the test here, as the length checks below go through the clip.
        ASSERT_TRUE(clip) << game::SfxName(sfx);
        if (IsMusic(sfx))
            EXPECT_GE(clip->length(), 20.0) << game::SfxName(sfx);
        else
            EXPECT_LT(clip->length(), 2.0) << game::SfxName(sfx);
    }
    EXPECT_GE(set->coinClips.size(), 3u);
    EXPECT_GE(set->winClips.size(), 3u);
    EXPECT_GE(set->loseClips.size(), 3u);
    EXPECT_TRUE(set->kidSayZeClip && set->appearClip && set->flyClip);
}

TEST_F(SoundSetContent, NoTwoClipsAreTheSame) {
    std::map<uint64_t, std::string> byHash;
    ASSERT_GE(set->AllClips().size(), 30u) << "the set's clips are all loaded, or this test proves nothing";
    for (const game::Clip& c : set->AllClips()) {
        // emplace keeps the first entry under a hash, so when a second clip has the same one,
        // fresh is false and at names the earlier clip.
        auto [at, fresh] = byHash.emplace(c->Hash(), c.name());
        EXPECT_TRUE(fresh) << c.name() << " sounds exactly like " << at->second;
        // Something is heard: no clip is silence.
        int peak = 0;
        // The largest sample by size, whether positive or negative. Widened to int, -32768 gives
        // 32768, which an int16_t could not hold.
        for (int16_t s : c->samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 3000) << c.name();
    }
}

TEST_F(SoundSetContent, MusicJoinsItsEndToItsStartWithoutAClick) {
    for (game::SFX music : {game::SFX::theme, game::SFX::menutheme}) {
        const auto& s = set->GetClip(music)->samples();
        ASSERT_GT(s.size(), 2u);
        // The jump heard when the loop comes round. Both ends can be near zero and still fail
        // together: 300 and -100 differ by 400.
        int join = std::abs(static_cast<int>(s.front()) - static_cast<int>(s.back()));
        EXPECT_LT(join, 330) << game::SfxName(music);  // under 1 % of full scale
        // The loop also has to begin near silence, so that starting it from rest makes no click
        // either.
        EXPECT_LT(std::abs(static_cast<int>(s.front())), 330) << game::SfxName(music);
    }
}

}  // namespace
}  // namespace test
