#pragma once
// (Old class names, still read: SwiftController is LevelListSwipe.)
// The level list of the main series in pages of twelve tiles that wrap around: three pages are
// built (previous, current, next) and slide sideways on "next" and "previous" or a swipe. The
// tiles show locked, current and finished levels; a tile or the play button starts a level.
// The list is opened from the home screen, which hides itself: back brings the home screen back.

#include <vector>
#include "engine/data/ClassBuilder.h"

#include "engine/core/Component.h"
#include "game/core/GameTypes.h"
#include "game/panels/Panel.h"
#include "game/panels/Widgets.h"

namespace game {

class SelectLevelPanel;

/// One tile of the level list.
class LevelBtn : public eng::Component {
    ENG_CLASS(LevelBtn)

public:
    widgets::ImageRef bgImg;
    widgets::TextRef levelTmp;
    eng::Ref<eng::GameObject> currentObj, doneObj, lockObj;
    bool isLock = false;
    int level = 0;
    GameMode mode = GameMode::ReverOroz;

    void SetUp(int level, int mode);
    void OnClick();

    static void Bind(eng::ClassBuilder<LevelBtn>& b);
};

/// One page of twelve tiles.
class PageController : public eng::Component {
    ENG_CLASS(PageController)

public:
    std::vector<eng::Ref<LevelBtn>> listBtns;
    int chap = 0;

    /// Tile i shows level 12 (chapter - 1) + i + 1.
    void SetUp(int chapter);

    static void Bind(eng::ClassBuilder<PageController>& b);
};

/// The sideways swipe over the level list: a horizontal drag longer than minSwipe pixels turns
/// the page; anything shorter is a click (isClick).
class LevelListSwipe : public eng::Component {
    ENG_CLASS(LevelListSwipe)

public:
    eng::Ref<SelectLevelPanel> panel;
    float minSwipe = 80;
    bool isClick = false;

    void Update() override;
    /// A press that began before the list went away is not followed when it comes back.
    void OnDisable() override { tracking_ = false; }

    static void Bind(eng::ClassBuilder<LevelListSwipe>& b);

private:
    bool tracking_ = false;
    eng::Vec2 start_;
};

class SelectLevelPanel : public Panel {
    ENG_CLASS(SelectLevelPanel)

public:
    static inline eng::Ref<SelectLevelPanel> Instance;
    /// Real seconds of a page slide.
    static constexpr float SLIDE_SECONDS = 0.3f;

    eng::Ref<LevelListSwipe> sController;
    widgets::SpriteRef unlockLevelSprite, lockLevelSprite, currentLevelSprite;
    std::vector<eng::Ref<PageController>> listPages;
    GameMode mode = GameMode::ReverOroz;
    widgets::TextRef chapterTmp, levelPlayTmp;
    /// What slides: the three pages side by side, pageWidth apart.
    eng::Ref<eng::Transform> pagesHolder;
    float pageWidth = 1080;
    int prevChap = 0, chapter = 0, nextChap = 0, totalChap = 0, currentLevel = 0;
    bool isWaitting = false;

    void PostInit() override { Instance = this; }
    void SetUp(GameMode m);
    void OnClickNext();
    void OnClickPrevious();
    void Next();
    void Previous();
    /// End of a slide: the current page takes the new chapter.
    void Done();
    /// After Done: the neighbours are rebuilt and the list takes clicks again.
    void SetWait();
    void OnClickHome();
    void OnClickPlayBtn();
    void Close() override;

    static void Bind(eng::ClassBuilder<SelectLevelPanel>& b);

private:
    void Turn(int step);
    eng::Routine Slide(int step);
    bool toLeft_ = false, toRight_ = false;
};

}  // namespace game
