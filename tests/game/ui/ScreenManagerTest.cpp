/*
 * Exercises the UI manager's screen stack through open and close commands, using small templates
 * written to a temporary content folder. SetUp writes the templates and the catalog, switches to
 * that catalog and only then creates the manager, after which a command's Execute loads a template
 * and puts its view in the manager's list. TestView counts its lifecycle calls and TestSlide
 * supplies nothing but a duration, so the tests read counters, alpha and sibling order and move
 * time on with Frames. The banner test adds a second manager on its own root.
 */
#include <cmath>
#include <fstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/assets/Addressables.h"
#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/ui/graphics/CanvasScaler.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/layout/RectTransform.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/ui/anim/AbsInOutAnim.h"
#include "game/sdk/performance/PerformanceTool.h"
#include "game/sdk/services/MyAdsManager.h"
#include "game/ui/AbsUIManagerBase.h"
#include "game/ui/ViewCommandExtend.h"
#include "support/ContentFolderTest.h"

namespace {

// A screen that records its lifecycle.
class TestView : public AbsViewBase {
public:
    // Each opened object starts from zero, so a count also tells whether a screen was reused or
    // built anew.
    int elements = 0, draws = 0, shows = 0, hides = 0, cleanUps = 0;

protected:
    void InitViewElement() override { ++elements; }
    void RegisterEvent() override {}
    void DrawView() override { ++draws; }
    void CleanUp() override { ++cleanUps; }
    void OnShow() override {
        AbsViewBase::OnShow();
        ++shows;
    }
    void OnHide() override {
        AbsViewBase::OnHide();
        ++hides;
    }
};

// An animation that only takes its time.
class TestSlide : public AbsInOutAnim {
public:
    int getIns = 0, immediate = 0;
    // The callback is dropped, so a view that waits for its get-in can learn of the end only from
    // the Time value, not from the animation.
    void DoGetIn(std::function<void()>) override { ++getIns; }
    void DoGetOut(std::function<void()>) override {}
    void DoGetInImmediately() override { ++immediate; }
    void DoGetOutImmediately() override {}
};

// Templates name their component types as text, so both types are registered during static
// initialisation, before a test loads one. Time is listed as a field so that a template can set
// it.
const bool registered = [] {
    SR_TYPE(TestView);
    SR_TYPE(TestSlide, Time, isControlByViewBase);
    return true;
}();

class ScreenManager : public ContentFolderTest {
protected:
    void SetUp() override {
        ContentFolderTest::SetUp();
        (void)registered;
        std::string entries;
        for (const ViewCode* code : {&ViewCode::Main, &ViewCode::Setting, &ViewCode::Shop, &ViewCode::Garage}) {
            // Only Setting gets an animation, of 0.5 s. The other three open and close without
            // waiting. Comparing addresses is enough here, as the loop runs over the codes' own
            // addresses.
            WriteTemplate(code->Path, code == &ViewCode::Setting ? 0.5f : 0.0f);
            // Written before each entry but the first, as JSON allows no trailing comma.
            if (!entries.empty()) entries += ",";
            entries += R"({"key": ")" + code->Path + R"(", "file": "Views/)" + code->Path + R"(.json"})";
        }
        std::ofstream(root_ / "catalog.json") << R"({"entries": [)" + entries + "]}";
        engine::Addressables::UseCatalog(root_ / "catalog.json");

        auto* root = engine::RectTransform::Create("UIRoot");
        manager = root->gameObject()->AddComponent<AbsUIManagerBase>();
        manager->Init();
    }

    // A screen template; with an animation of that time on a child when above 0.
    void WriteTemplate(const std::string& key, float animTime, const std::string& animType = "TestSlide") {
        // A time of 0 leaves the child out, so the view has no animation at all. A time of 0.5 is
        // written as 0.500000, which is a valid JSON number.
        std::string child = animTime > 0 ? R"(, "children": [{"name": "panel", "components": [
            {"type": "engine.RectTransform"}, {"type": ")" + animType + R"(", "fields": {"Time": )" +
                                               std::to_string(animTime) + "}}]}]"
                                         : "";
        auto file = root_ / "Views" / (key + ".json");
        std::filesystem::create_directories(file.parent_path());
        // Opening the stream truncates the file, so a second call with the same key replaces the
        // template. The canvas group is there for the alpha that the tests read.
        std::ofstream(file) << R"({"name": ")" + key + R"(", "components": [{"type": "engine.RectTransform"},
            {"type": "engine.CanvasGroup"}, {"type": "TestView"}])" + child + "}";
    }

    // Gives null once the screen has been closed.
    TestView* View(const ViewCode& code) { return manager->GetView<TestView>(code); }
    // Lists the codes from the bottom screen to the top one. They are pointers, so comparing two
    // stacks compares the codes' addresses.
    std::vector<const ViewCode*> Stack() {
        std::vector<const ViewCode*> codes;
        for (const auto& view : manager->viewList) codes.push_back(view->ViewCode_);
        return codes;
    }
    static float Alpha(AbsViewBase* view) { return view->canvasGroup()->alpha; }

    AbsUIManagerBase* manager = nullptr;
};

TEST_F(ScreenManager, CodesRunInTableOrderAndCompareByValue) {
    const auto& all = ViewCode::All();
    ASSERT_EQ(all.size(), 38u);
    // Values run from 1 without a gap, so the code at index 23 has value 24, which is Main.
    for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i]->Value, static_cast<int>(i) + 1) << all[i]->Desc;
    EXPECT_EQ(ViewCode::Main.Value, 24);
    EXPECT_EQ(ViewCode::ViewInGameAdGetNOS.Path, "ViewInGameADGetNOS");
    EXPECT_TRUE(ViewCode::Loading.IsResources);

    EXPECT_TRUE(ViewCode::Same(nullptr, nullptr));
    EXPECT_FALSE(ViewCode::Same(nullptr, &ViewCode::EMPTY));
    EXPECT_FALSE(ViewCode::Same(&ViewCode::EMPTY, &ViewCode::Role));
    // Unequal codes may share a hash, so a hash lookup still depends on the equality test to tell
    // them apart.
    EXPECT_EQ(std::hash<AbsViewCode>()(ViewCode::EMPTY), std::hash<AbsViewCode>()(ViewCode::Role));
    // Has Main's number 24 but its own path, which shows that the number alone decides.
    AbsViewCode other(24, "", "elsewhere", false);
    EXPECT_TRUE(ViewCode::Same(&other, &ViewCode::Main));
}

TEST_F(ScreenManager, CommandsHaveTheirDefaultsAndSettersChain) {
    ViewOpenCommand open = ViewOpenCommand::Create(ViewCode::Main, 7);
    EXPECT_FALSE(open.isCloseLast);
    EXPECT_TRUE(open.isNeedGetInAnim);
    EXPECT_FALSE(open.isGetInAnimFinishImmediately);
    EXPECT_TRUE(open.isNeedLastGetOutAnim);
    EXPECT_FALSE(open.isNeedGrapScreenBlurBeforeOpen);
    // The result of the chain is thrown away and the changes are read from the command itself, so
    // the setters must change it in place and return a reference to it.
    open.SetCloseLast(true).SetIsNeedLastGetOutAnim(false).SetIsNeedGrabScreenBlur(true).SetNeedGetInAnim(false, {}, true);
    EXPECT_TRUE(open.isCloseLast && !open.isNeedLastGetOutAnim && open.isNeedGrapScreenBlurBeforeOpen);
    EXPECT_TRUE(!open.isNeedGetInAnim && open.isGetInAnimFinishImmediately);

    ViewCloseCommand close = ViewCommandExtend::CreateCloseCommand(ViewCode::Main);
    EXPECT_TRUE(close.isClose && close.isShowLast && close.isNeedGetOutAnim && !close.isNeedLastAnimFinishImmediately);
    EXPECT_FALSE(close.viewData.has_value());
    // The two flags are isClose and isShowLast, in that order.
    close = ViewCommandExtend::CreateCloseCommand(ViewCode::Main, false, false);
    EXPECT_TRUE(!close.isClose && !close.isShowLast);
}

TEST_F(ScreenManager, ScreensStackHideReShowAndCloseWithTheFlagsOfTheirCommands) {
    ViewOpenCommand::Create(ViewCode::Main, {}).Execute();
    TestView* home = View(ViewCode::Main);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->elements, 1);
    // Main has no animation, so it is already shown when Execute returns, with no frame stepped.
    EXPECT_EQ(home->shows, 1);

    // A full screen hides the one below and keeps it.
    ViewOpenCommand::Create(ViewCode::Shop, {}).Execute();
    EXPECT_EQ(Stack(), (std::vector<const ViewCode*>{&ViewCode::Main, &ViewCode::Shop}));
    EXPECT_EQ(home->hides, 1);
    // Hiding works through the alpha: the view stays in the list and keeps its object.
    EXPECT_EQ(Alpha(home), 0);

    // A switch closes the previous top for good.
    ViewOpenCommand::Create(ViewCode::Garage, {}).SetCloseLast(true).Execute();
    Frames(1);
    // Only Shop, the previous top, is gone. Main lies further down and is not touched.
    EXPECT_EQ(Stack(), (std::vector<const ViewCode*>{&ViewCode::Main, &ViewCode::Garage}));

    // Closing with the defaults shows the screen below again.
    ViewCloseCommand::Create(ViewCode::Garage).Execute();
    Frames(1);
    EXPECT_EQ(Stack(), (std::vector<const ViewCode*>{&ViewCode::Main}));
    EXPECT_EQ(home->shows, 2);
    EXPECT_EQ(Alpha(home), 1);

    // Hidden but kept, then re-opened: the same object, repainted, on top of the list.
    ViewOpenCommand::Create(ViewCode::Shop, {}).Execute();
    TestView* shop = View(ViewCode::Shop);
    // Without the close flag the view is hidden but kept in the list, and without the show-last
    // flag Main stays hidden too.
    ViewCloseCommand::Create(ViewCode::Shop).SetIsClose(false).SetIsShowLast(false).Execute();
    EXPECT_EQ(Stack().size(), 2u);
    EXPECT_EQ(Alpha(shop), 0);
    EXPECT_EQ(Alpha(home), 0) << "no show of the screen below";
    // Taken while Shop is the upper of the two. Main is opened in between, so finding the same
    // index later means that Shop was raised again.
    int shopIndex = shop->transform()->GetSiblingIndex();
    ViewOpenCommand::Create(ViewCode::Main, {}).Execute();
    ViewOpenCommand::Create(ViewCode::Shop, 5).Execute();
    EXPECT_EQ(View(ViewCode::Shop), shop);
    EXPECT_EQ(shop->elements, 1);
    // One draw for the first open and one for the second, while the elements are set up only once.
    EXPECT_EQ(shop->draws, 2);
    // The new command's data replaces the old. The cast throws if the view holds anything but an
    // int.
    EXPECT_EQ(std::any_cast<int>(shop->viewData), 5);
    EXPECT_EQ(shop->transform()->GetSiblingIndex(), shopIndex);
    EXPECT_EQ(Stack().back(), &ViewCode::Shop);
}

TEST_F(ScreenManager, APopUpLeavesTheScreenBelowShownAndBlocksClicksWhileItAnimates) {
    ViewOpenCommand::Create(ViewCode::Main, {}).Execute();
    TestView* home = View(ViewCode::Main);
    // Turning off the get-out of the screen below is what makes this a pop-up: Main is neither
    // hidden nor removed.
    ViewOpenCommand::Create(ViewCode::Setting, {}).SetIsNeedLastGetOutAnim(false).Execute();
    // A Ref and not a raw pointer, as it is tested after the screen has been destroyed, when a raw
    // pointer would dangle.
    engine::Ref<TestView> setting(View(ViewCode::Setting));
    ASSERT_TRUE(setting);
    EXPECT_EQ(home->hides, 0);
    EXPECT_EQ(setting->maxTime(), 0.5f);
    EXPECT_EQ(setting->InOutAnimList.size(), 1u);

    // During the get-in the full-screen block lies above every screen.
    EXPECT_TRUE(manager->IsUIBlocked());
    // The last sibling is drawn on top, so the block covers the screens. Once the get-in ends it
    // goes back to index 0, beneath them.
    EXPECT_EQ(manager->blockUIClick->GetSiblingIndex(), manager->ViewRoot()->childCount() - 1);
    EXPECT_EQ(setting->shows, 0);
    Frames(20, 0.02);
    EXPECT_EQ(setting->shows, 0) << "0.4 s of 0.5";
    // Ten more frames bring the total to 0.6 s, past the 0.5 s get-in.
    Frames(10, 0.02);
    EXPECT_EQ(setting->shows, 1);
    EXPECT_FALSE(manager->IsUIBlocked());
    EXPECT_EQ(manager->blockUIClick->GetSiblingIndex(), 0);

    setting->OnClickReturn();
    // Again 0.6 s, long enough for a get-out of 0.5 s to end and the view to be destroyed.
    Frames(30, 0.02);
    EXPECT_EQ(manager->GetView<TestView>(ViewCode::Setting), nullptr);
    EXPECT_FALSE(setting) << "destroyed";
    EXPECT_EQ(home->shows, 2) << "the screen below plays its get-in again";
}

TEST_F(ScreenManager, ACommandForAScreenWithoutATemplateLogsItsKeyAndChangesNothing) {
    ViewOpenCommand::Create(ViewCode::Main, {}).Execute();
    TestView* home = View(ViewCode::Main);
    // SetUp writes no template for DailyTask. Asking to close the last screen makes this the hard
    // case, since Main must survive when the new screen cannot be loaded.
    ViewOpenCommand::Create(ViewCode::DailyTask, {}).SetCloseLast(true).Execute();
    Frames(1);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "ViewDailyTask"));
    EXPECT_EQ(Stack(), (std::vector<const ViewCode*>{&ViewCode::Main}));
    EXPECT_EQ(home->hides, 0);
    EXPECT_EQ(Alpha(home), 1);
    EXPECT_FALSE(manager->IsUIBlocked());
}

}  // namespace

// The banner is 65 dp high, scaled by the device tier: on a 420 dpi device of the top tier 170.625 reference
// pixels, and the screens stand that far up, rounded up in the view root's units.
TEST_F(ScreenManager, ScreensStandAboveAShownBannerUntilAdvertsAreRemoved) {
    // The tier is a static value that outlasts the test, so it is kept here and put back at the
    // end.
    const FpsLevel tier = PerformanceTool::currentFpsLevel;
    engine::DeviceInfo::SetScreenDpi(420);
    auto* root = engine::RectTransform::Create("BannerRoot");
    root->SetSizeDelta({1080, 1920});
    auto* scaler = root->gameObject()->AddComponent<engine::CanvasScaler>();
    // Once this manager is initialised, the open command below puts its screen here and not in the
    // manager from SetUp.
    auto* lifted = root->gameObject()->AddComponent<AbsUIManagerBase>();
    lifted->Init();
    MyAdsManager* ads = MyAdsManager::Instance();
    ASSERT_TRUE(ads->HasBanner());
    // Turns reference pixels into the root's units and rounds up, so the screens never overlap the
    // strip by a fraction. At a scale of 1, 170.625 becomes 171.
    const auto lift = [&](float px) { return std::ceil(px / root->localScale().y); };

    struct Case {
        FpsLevel tier;
        float px;
    };
    // The full height is 65 * 420 / 160 = 170.625. Mid takes 0.7 of it and Low half, while High
    // equals Best. High comes last so that the checks after the loop start from the full height.
    for (const Case& c : {Case{FpsLevel::Best, 170.625f}, Case{FpsLevel::Mid, 119.4375f}, Case{FpsLevel::Low, 85.3125f},
                          Case{FpsLevel::High, 170.625f}}) {
        PerformanceTool::currentFpsLevel = c.tier;
        EventCenter::SendEvent(this, EventCode::Ads_NoAD);  // runs the layout again
        EXPECT_FLOAT_EQ(scaler->referenceResolution.y, 1920 + c.px) << static_cast<int>(c.tier);
        Frames(1, 0.02);
        EXPECT_FLOAT_EQ(lifted->ViewRoot()->offsetMin().y, lift(c.px)) << static_cast<int>(c.tier);
        EXPECT_FLOAT_EQ(lifted->BannerHeight(), lift(c.px));
    }

    ViewOpenCommand::Create(ViewCode::Main, {}).Execute();
    Frames(5, 0.02);
    ASSERT_NE(lifted->GetView<TestView>(ViewCode::Main), nullptr);
    EXPECT_EQ(lifted->GetView<TestView>(ViewCode::Main)->transform()->parent(), lifted->ViewRoot());
    EXPECT_FLOAT_EQ(lifted->ViewRoot()->rect().height, root->rect().height - lift(170.625f))
        << "the screens stand on the strip";

    // The same event now finds the advert flag set, so the layout drops the strip and the
    // reference height returns to 1920.
    ads->isLocalNoAD = true;
    EventCenter::SendEvent(this, EventCode::Ads_NoAD);
    EXPECT_EQ(scaler->referenceResolution, engine::Vector2(1080, 1920));
    EXPECT_EQ(lifted->ViewRoot()->offsetMin().y, 0);
    EXPECT_EQ(lifted->BannerHeight(), 0);
    EXPECT_FLOAT_EQ(lifted->CurrencyEffectRoot()->offsetMin().y, lift(170.625f)) << "fly-ins keep their places";
    EXPECT_FLOAT_EQ(lifted->ViewRoot()->rect().height, root->rect().height);

    ads->isLocalNoAD = false;
    PerformanceTool::currentFpsLevel = tier;
    engine::DeviceInfo::SetScreenDpi(0);
}

// Every member of the animation family holds the click block while its screen comes in.
TEST_F(ScreenManager, ClicksAreBlockedWhileAnyInAnimationMoves) {
    // The names are the registered types' names, used both in the template and in the messages of
    // a failed check.
    for (const char* type : {"MonoUIExpandAnim", "MonoUIGetInAndOut_MidSprit", "MonoUIExpendAnim_Dynamic",
                             "MonoUIAnimAlphaChange_Graphic", "MonoUIAnimCanvasGroupFade", "MonoUIScaleAnim"}) {
        // Replaces Shop's template on each pass, so the next open has to load the new file and not
        // reuse an earlier screen.
        WriteTemplate(ViewCode::Shop.Path, 0.3f, type);
        ViewOpenCommand::Create(ViewCode::Shop, {}).SetIsNeedLastGetOutAnim(false).Execute();
        TestView* shop = View(ViewCode::Shop);
        ASSERT_NE(shop, nullptr) << type;
        ASSERT_EQ(shop->InOutAnimList.size(), 1u) << type;
        // Shows that this pass really got its own animation type. The text of a type name depends
        // on the compiler, so the class name is searched for within it.
        EXPECT_NE(std::string(typeid(*shop->InOutAnimList[0]).name()).find(type), std::string::npos) << type;
        EXPECT_TRUE(manager->IsUIBlocked()) << type;
        Frames(10, 0.02);
        EXPECT_TRUE(manager->IsUIBlocked()) << type << " at 0.2 s of 0.3";
        // Seven more frames make 0.34 s, just past the 0.3 s animation.
        Frames(7, 0.02);
        EXPECT_FALSE(manager->IsUIBlocked()) << type;
        // Exactly one show also means a fresh object, as a view left from the pass before would
        // have counted on.
        EXPECT_EQ(shop->shows, 1) << type;
        // Skipping the get-out lets the screen go within the two frames below, so the next pass
        // starts without it.
        ViewCommandExtend::CreateCloseCommand(ViewCode::Shop).SetIsNeedGetOutAnim(false).Execute();
        Frames(2, 0.02);
    }
}
