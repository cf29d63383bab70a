#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipCache.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/core/Files.h"
#include "engine/data/Resources.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

const char* const BEEP = R"({ "duration": 0.05, "voices": [ { "wave": "sine", "frequency": 660 } ] })";
const char* const LOWER_BEEP = R"({ "duration": 0.05, "voices": [ { "wave": "sine", "frequency": 330 } ] })";

// A content folder holding one recipe (sounds/ui/beep.json) and an empty store beside it.
class ClipCacheTest : public ::testing::Test {
protected:
    fs::path root = fs::temp_directory_path() / ("clip-cache-" + std::to_string(getpid()));
    std::string previousContent = Resources::ContentDir();

    void SetUp() override {
        fs::remove_all(root);
        fs::create_directories(root / "content/sounds/ui");
        WriteRecipe(BEEP);
        Resources::SetContentDir((root / "content").string());
        ClipCache::SetFolder((root / "store").string());
        AudioClips::Clear();
    }
    void TearDown() override {
        ClipCache::SetFolder("");
        ClipCache::SetPackagedFolder("");
        AudioClips::Clear();
        Resources::SetContentDir(previousContent);
        fs::remove_all(root);
    }
    void WriteRecipe(const char* text) { std::ofstream(root / "content/sounds/ui/beep.json") << text; }
    std::string StoredFile() const { return ClipCache::FileIn((root / "store").string(), "ui/beep"); }
    static uint64_t KeyOf(const char* recipe) { return ClipCache::KeyOf(recipe); }

    // Loads the name afresh, as a new start would.
    static std::shared_ptr<AudioClip> Load() {
        AudioClips::Clear();
        std::string error;
        auto clip = AudioClips::Get("ui/beep", error);
        EXPECT_TRUE(clip) << error;
        return clip;
    }
    static std::shared_ptr<AudioClip> Rendered(const char* recipe) {
        std::vector<LoadError> errors;
        auto r = SoundRecipe::FromText(recipe, "beep.json", errors);
        return Synth::Render(*r, "ui/beep");
    }
    // A clip no recipe renders, so finding it proves the store was read.
    static AudioClip Marker() { return AudioClip("ui/beep", 1, std::vector<int16_t>(100, 7)); }
};

}  // namespace

TEST_F(ClipCacheTest, AStartReadsTheStoredRenderOfAnUnchangedRecipe) {
    auto first = Load();
    ASSERT_TRUE(first && IsReadableFile(StoredFile()));
    EXPECT_EQ(first->samples(), Rendered(BEEP)->samples());
    // Replaced behind the library's back by a clip under the same key: a new start plays it.
    ASSERT_TRUE(ClipCache::Store(Marker(), KeyOf(BEEP)));
    EXPECT_EQ(Load()->samples(), Marker().samples());
}

TEST_F(ClipCacheTest, AChangedRecipeOrSynthesiserMisses) {
    ASSERT_TRUE(ClipCache::Store(Marker(), KeyOf(BEEP)));
    WriteRecipe(LOWER_BEEP);
    auto clip = Load();
    EXPECT_EQ(clip->samples(), Rendered(LOWER_BEEP)->samples());
    // The new render replaced the old one in the store.
    EXPECT_TRUE(ClipCache::Find("ui/beep", KeyOf(LOWER_BEEP)));
    EXPECT_FALSE(ClipCache::Find("ui/beep", KeyOf(BEEP)));
    // Whitespace is a change too: the key is the text, not a guess at what it means.
    EXPECT_NE(KeyOf(BEEP), KeyOf((std::string(BEEP) + " ").c_str()));
}

TEST_F(ClipCacheTest, ADamagedFileIsRenderedAgainAndRewrittenNeverPlayed) {
    struct Damage {
        const char* what;
        void (*apply)(std::string& bytes);
    } damages[] = {
        {"a flipped sample", [](std::string& b) { b[40] ^= 0x10; }},
        {"cut short", [](std::string& b) { b.resize(b.size() - 3); }},
        {"cut to the header", [](std::string& b) { b.resize(20); }},
        {"empty", [](std::string& b) { b.clear(); }},
        {"another format", [](std::string& b) { b[0] = 'X'; }},
        {"a longer sample count", [](std::string& b) { b[24] = static_cast<char>(b[24] + 1); }},
    };
    for (const Damage& d : damages) {
        ASSERT_TRUE(ClipCache::Store(Marker(), KeyOf(BEEP))) << d.what;
        std::string bytes;
        ASSERT_TRUE(ReadFile(StoredFile(), bytes));
        d.apply(bytes);
        std::ofstream(StoredFile(), std::ios::binary | std::ios::trunc) << bytes;
        auto clip = Load();
        EXPECT_EQ(clip->samples(), Rendered(BEEP)->samples()) << d.what;
        auto rewritten = ClipCache::Find("ui/beep", KeyOf(BEEP));
        ASSERT_TRUE(rewritten) << d.what;
        EXPECT_EQ(rewritten->samples(), clip->samples()) << d.what;
    }
}

TEST_F(ClipCacheTest, ThePackagedStoreIsReadFirstAndNeverWritten) {
    std::string packaged = (root / "packaged").string();
    ClipCache::SetPackagedFolder(packaged);
    ASSERT_TRUE(ClipCache::Store(Marker(), KeyOf(BEEP), packaged));
    std::string packagedBefore, packagedAfter;
    ASSERT_TRUE(ReadFile(ClipCache::FileIn(packaged, "ui/beep"), packagedBefore));
    EXPECT_EQ(Load()->samples(), Marker().samples());
    EXPECT_FALSE(IsReadableFile(StoredFile()));
    // Out of date in the package: rendered, and kept in the writable store only.
    WriteRecipe(LOWER_BEEP);
    EXPECT_EQ(Load()->samples(), Rendered(LOWER_BEEP)->samples());
    EXPECT_TRUE(IsReadableFile(StoredFile()));
    ASSERT_TRUE(ReadFile(ClipCache::FileIn(packaged, "ui/beep"), packagedAfter));
    EXPECT_EQ(packagedAfter, packagedBefore);
}

TEST_F(ClipCacheTest, AStoreThatCannotBeWrittenOnlyCostsARender) {
    std::ofstream(root / "store") << "a file where the folder should be";
    EXPECT_FALSE(ClipCache::Store(Marker(), KeyOf(BEEP)));
    EXPECT_EQ(Load()->samples(), Rendered(BEEP)->samples());
}

// Sounds together have a budget of seconds: the clip that would go past it is refused by name,
// before its recipe is rendered, and the clips held keep playing.
TEST_F(ClipCacheTest, SoundsTogetherStayWithinTheirBudget) {
    for (const char* name : {"a", "b", "c"})
        std::ofstream(root / "content/sounds" / (std::string(name) + ".json"))
            << R"({ "duration": 250, "voices": [ { "wave": "sine", "frequency": 440, "duration": 0.1 } ] })";
    std::string error;
    EXPECT_TRUE(AudioClips::Get("a", error)) << error;
    EXPECT_TRUE(AudioClips::Get("b", error)) << error;
    EXPECT_NEAR(AudioClips::heldSeconds(), 500, 0.01);
    EXPECT_FALSE(AudioClips::Get("c", error));
    EXPECT_NE(
        error.find("sounds/c.json: a sound of 250.0 s would take the sounds held (500.0 s) past their budget of 600 s"),
        std::string::npos)
        << error;
    EXPECT_TRUE(AudioClips::Get("a", error));  // held clips are still given
    AudioClips::Clear();
    EXPECT_TRUE(AudioClips::Get("c", error)) << error;
}

TEST_F(ClipCacheTest, TheBuildsStoreHoldsEveryRecipeAndNamesTheFaultyOnes) {
    std::ofstream(root / "content/sounds/broken.json") << R"({ "voices": [ { "wave": "organ" } ] })";
    std::ofstream(root / "content/sounds/tone.json") << LOWER_BEEP;
    std::string packaged = (root / "packaged").string();
    std::vector<std::string> faults;
    EXPECT_EQ(AudioClips::StoreRecipes(packaged, faults), 2u);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("broken.json: /voices/0/wave"), std::string::npos) << faults[0];
    // A start with that store reads both and renders (and writes) nothing.
    ClipCache::SetPackagedFolder(packaged);
    ASSERT_TRUE(ClipCache::Store(Marker(), KeyOf(BEEP), packaged));
    EXPECT_EQ(Load()->samples(), Marker().samples());
    EXPECT_FALSE(IsReadableFile(StoredFile()));
}
