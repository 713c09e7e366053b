/*
 * Checks how the start language is chosen, how texts are looked up by id or by source text, and
 * how a bound label follows a language change. The manager turns ids and source texts into the
 * current language and raises Il8n_Change when that language changes. The binder resolves its text
 * to ids once, at Init, and redraws its label from those ids afterwards. The tests read small
 * tables from a test folder, except the last one, which reads the game's own table.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "FrameFixture.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Prefs.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/frame/l10n/Il8nManager.h"
#include "game/frame/l10n/Il8nText.h"
#include "game/frame/tables/SO_Il8n.h"
#include "game/frame/tables/SO_Item.h"

using engine::EncryptedPrefs;

namespace {

// A plain or rich-text label, as the UI's text components are seen by the binder.
class FakeLabel : public engine::Component, public Il8nLabel {
public:
    bool IsRichText() const override { return rich; }
    std::string GetText() const override { return shown; }
    // The counter goes up even when the text stays the same, so a test can tell a label that was
    // never written from one written again.
    void SetText(const std::string& value) override {
        shown = value;
        ++draws;
    }
    bool rich = false;
    std::string shown;
    int draws = 0;
};

class Il8nManagerTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        // Tables loaded earlier are dropped first, so that the next load reads the folder set
        // below and not a copy still in memory.
        engine::Resources::UnloadAll();
        engine::Settings::Set("content-dir", SR_TEST_DATA_DIR "/il8n");
        engine::Settings::Set("language", "en_GB");
    }
    void TearDown() override {
        engine::Resources::UnloadAll();
        FrameTest::TearDown();
    }

    // Each call runs Init again, so a test that has changed the system or stored language gets the
    // start language worked out anew.
    static Il8nManager* Started() {
        Il8nManager* manager = Il8nManager::Instance();
        manager->Init();
        return manager;
    }

    // Languages raised by Il8n_Change from now on.
    static std::vector<Il8nCountry>& Changes() {
        // The listener writes to this list after the function has returned, so the list must be
        // static. It then also outlives the test, and has to be emptied before it is used again.
        static std::vector<Il8nCountry> seen;
        seen.clear();
        EventCenter::AddListener(EventCode::Il8n_Change, EventHandler(&seen, [](const std::any&, const KTEventArgs& a) {
                                     seen.push_back(a.Get<Il8nCountry>());
                                 }));
        return seen;
    }
};

}  // namespace

TEST_F(Il8nManagerTest, StartLanguageFromTheSystemUnlessStored) {
    // Both locale codes and plain language names are recognised, and a region or encoding suffix
    // does not matter: zh_TW.UTF-8 and ChineseTraditional both give Chinese. Japanese is not among
    // the supported languages and ends in English.
    const std::vector<std::pair<std::string, Il8nCountry>> cases = {
        {"zh_CN", Il8nCountry::Chinese},       {"zh_TW.UTF-8", Il8nCountry::Chinese},
        {"ChineseTraditional", Il8nCountry::Chinese}, {"Chinese Simplified", Il8nCountry::Chinese},
        {"de_DE.UTF-8", Il8nCountry::German},  {"pt_BR", Il8nCountry::Portuguese},
        {"tr", Il8nCountry::Turkish},          {"Vietnamese", Il8nCountry::Vietnamese},
        {"ja_JP", Il8nCountry::English},       {"Japanese", Il8nCountry::English},
    };
    for (const auto& [system, expected] : cases) {
        SCOPED_TRACE(system);
        engine::Settings::Set("language", system);
        EXPECT_EQ(Started()->currentCountry, expected);
    }
    engine::Settings::Set("language", "ja_JP");
    // A stored language wins over the system's: ja_JP alone would give English, but the start
    // language is French.
    EncryptedPrefs::SetEnum(Il8nManager::Il8nCountrySaveKey, Il8nCountry::French);
    EXPECT_EQ(Started()->currentCountry, Il8nCountry::French);
    EncryptedPrefs::SetInt(Il8nManager::Il8nCountrySaveKey, 99);  // no such language: the system's
    EXPECT_EQ(Started()->currentCountry, Il8nCountry::English);
}

TEST_F(Il8nManagerTest, InitRaisesNothingAndChangesRaiseOnce) {
    auto& changes = Changes();
    Il8nManager* manager = Started();
    EXPECT_TRUE(changes.empty());

    manager->ChangeIl8nTyp(Il8nCountry::English, true);  // the language in use: nothing, not even stored
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(EncryptedPrefs::HasKey(Il8nManager::Il8nCountrySaveKey));

    // The flag decides about storing and not about the event: Thai is raised but leaves no key,
    // while Chinese is raised and stored.
    manager->ChangeIl8nTyp(Il8nCountry::Thai, false);
    EXPECT_FALSE(EncryptedPrefs::HasKey(Il8nManager::Il8nCountrySaveKey));
    manager->ChangeIl8nTyp(Il8nCountry::Chinese, true);
    EXPECT_EQ(changes, (std::vector<Il8nCountry>{Il8nCountry::Thai, Il8nCountry::Chinese}));
    EXPECT_EQ(EncryptedPrefs::GetEnum(Il8nManager::Il8nCountrySaveKey, Il8nCountry::English), Il8nCountry::Chinese);
}

TEST_F(Il8nManagerTest, LookupsFallBackAsDocumented) {
    Il8nManager* manager = Started();
    // The row at index 7 repeats the id 4 and therefore adds nothing to this count.
    EXPECT_EQ(manager->CountOfDic(), 7);
    manager->ChangeIl8nTyp(Il8nCountry::Thai, false);
    EXPECT_EQ(manager->GetCurrentString(1, "x"), "Gold");  // no Thai: English
    EXPECT_EQ(manager->GetCurrentString(6, "x"), "只有德语");  // neither: the source text
    // For an id without a row the given text comes back untouched, line-break marker included.
    EXPECT_EQ(manager->GetCurrentString(42, "a<R|N>b"), "a<R|N>b");
    EXPECT_EQ(manager->GetCurrentString(-1, "a<R|N>b"), "a<R|N>b");

    manager->ChangeIl8nTyp(Il8nCountry::French, false);
    EXPECT_EQ(manager->GetCurrentString(2, ""), "Première ligne\r\ndeuxième");
    // GetID treats the three spellings of a line break as equal, so CRLF, a bare LF and the marker
    // all lead to row 2.
    EXPECT_EQ(manager->GetID("第一行\r\n第二行"), 2);
    EXPECT_EQ(manager->GetID("第一行\n第二行"), 2);
    EXPECT_EQ(manager->GetID("第一行<R|N>第二行"), 2);
    EXPECT_EQ(manager->GetID("金币"), 1);  // the first of two rows with that text
    EXPECT_EQ(manager->GetID("没有"), -1);

    std::vector<std::string> formats = {"a<R|N>b", "金币"};
    // The list form overwrites the caller's strings in place. Unlike the single lookup above, it
    // turns the marker into CRLF even in a text whose id is -1.
    manager->GetCurrentString(&formats, {-1, 1});
    EXPECT_EQ(formats, (std::vector<std::string>{"a\r\nb", "Gold"}));
    manager->GetCurrentString(nullptr, {1});
}

TEST_F(Il8nManagerTest, RepeatedIdKeepsTheFirstRowAndSaysWhere) {
    Il8nManager* manager = Started();
    EXPECT_EQ(manager->GetCurrentString(4, ""), "Shield");
    // The text of the dropped row cannot be found either, so a repeated id loses the later row in
    // both directions.
    EXPECT_EQ(manager->GetID("重复"), -1);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "Il8nList[7].ID: the id 4"));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "SO_Il8n.json"));
}

TEST_F(Il8nManagerTest, ABrokenTableLeavesTextsAsTheyAre) {
    engine::Settings::Set("content-dir", SR_TEST_DATA_DIR "/il8n-broken");
    Il8nManager* manager = Started();
    // One bad row leaves the whole table empty, and lookups then hand back the source text.
    EXPECT_EQ(manager->CountOfDic(), 0);
    EXPECT_EQ(manager->GetIl8nString("金币"), "金币");
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "Il8nList[0].DevelopDic"));
}

TEST_F(Il8nManagerTest, GetIl8nStringTranslatesTextAndArguments) {
    Il8nManager* manager = Started();
    manager->ChangeIl8nTyp(Il8nCountry::German, false);
    // The template and each argument are looked up separately: "3" has no row and stays, the
    // second argument becomes "Schild", and both then fill the German template.
    std::vector<std::string> args = {"3", "护盾"};
    EXPECT_EQ(manager->GetIl8nString("获得{0}个{1}", &args), "3 Schild erhalten");
    EXPECT_EQ(args, (std::vector<std::string>{"3", "Schild"}));  // in the caller's array

    std::vector<std::string> none;
    EXPECT_EQ(manager->GetIl8nString("{奖励}", &none), "{reward}");  // no arguments: not formatted
    EXPECT_EQ(manager->GetIl8nString("{奖励}"), "{reward}");
    std::vector<std::string> one = {"7"};
    // A text without a row is not translated, but its placeholders are still filled.
    EXPECT_EQ(manager->GetIl8nString("未知{0}", &one), "未知7");
    // GetID finds row 2 for this same LF spelling; GetIl8nString does not even out line breaks and
    // so returns its input.
    EXPECT_EQ(manager->GetIl8nString("第一行\n第二行"), "第一行\n第二行");  // exact match only
}

TEST_F(Il8nManagerTest, BinderRedrawsFromItsIdsOnEveryChange) {
    Il8nManager* manager = Started();
    engine::GameObject* object = engine::GameObject::Create("label");
    // The rich label is added first, so the component order alone would pick it. The plain one
    // being written shows that the kind of label decides.
    auto* rich = object->AddComponent<FakeLabel>();
    rich->rich = true;
    auto* plain = object->AddComponent<FakeLabel>();
    auto* binder = object->AddComponent<Il8nText>();
    binder->Init("获得{0}个{1}", {"5", "金币"});
    EXPECT_EQ(binder->mainID, 3);
    // The argument "5" has no row and gets -1, which makes the binder show it as given in each
    // language.
    EXPECT_EQ(binder->formatsID, (std::vector<int>{-1, 1}));
    EXPECT_EQ(plain->shown, "Got 5 Gold");  // the plain label first
    EXPECT_EQ(rich->draws, 0);

    manager->ChangeIl8nTyp(Il8nCountry::German, false);
    EXPECT_EQ(plain->shown, "5 Gold erhalten");
    // Going back to Chinese works because the binder keeps ids; the German text on the label could
    // not be looked up as a source text.
    manager->ChangeIl8nTyp(Il8nCountry::Chinese, false);
    EXPECT_EQ(plain->shown, "获得5个金币");

    // After CleanUp the label keeps the last text it was given and no longer follows the language.
    binder->CleanUp();
    manager->ChangeIl8nTyp(Il8nCountry::English, false);
    EXPECT_EQ(plain->shown, "获得5个金币");
}

TEST_F(Il8nManagerTest, BinderOfAnUnknownTextKeepsIt) {
    Il8nManager* manager = Started();
    engine::GameObject* object = engine::GameObject::Create("label");
    // With no plain label on the object the rich one is used.
    auto* rich = object->AddComponent<FakeLabel>();
    rich->rich = true;
    auto* binder = object->AddComponent<Il8nText>();
    binder->Init("新的{文字}", {});  // braces without arguments are text
    EXPECT_EQ(rich->shown, "新的{文字}");
    for (Il8nCountry country : {Il8nCountry::German, Il8nCountry::Thai, Il8nCountry::Chinese}) {
        manager->ChangeIl8nTyp(country, false);
        EXPECT_EQ(rich->shown, "新的{文字}");
    }
    EXPECT_FALSE(engine::Log::Contains(engine::LogLevel::Error, "cannot format"));
    // The stepped frame lets the destruction take effect. The language change after it must get
    // through without touching the destroyed binder.
    engine::Object::Destroy(object);  // gone without its screen's clean-up
    Frames(1);
    manager->ChangeIl8nTyp(Il8nCountry::English, false);
}

TEST_F(Il8nManagerTest, BinderWithAPlaceholderItsArgumentsDoNotFill) {
    Started();
    engine::GameObject* object = engine::GameObject::Create("label");
    auto* label = object->AddComponent<FakeLabel>();
    // The missing second argument cancels the formatting as a whole: even {0}, for which "5" is at
    // hand, stays as written.
    object->AddComponent<Il8nText>()->Init("获得{0}个{1}", {"5"});
    EXPECT_EQ(label->shown, "Got {0} {1}");
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "cannot format \"Got {0} {1}\" with 1 arguments"));
}

TEST_F(Il8nManagerTest, MakeChangeLineStandardReplacesEveryMarker) {
    EXPECT_EQ(Il8nManager::MakeChangeLineStandard("a<R|N>b<R|N><R|N>"), "a\r\nb\r\n\r\n");
    // A marker without its closing bracket is ordinary text.
    EXPECT_EQ(Il8nManager::MakeChangeLineStandard("<R|N"), "<R|N");
}

TEST_F(Il8nManagerTest, GameTableHasEveryShownTextInAllLanguages) {
    engine::Settings::Set("content-dir", SR_CONTENT_DIR);
    engine::Ref<SO_Il8n> table = engine::Resources::Load<SO_Il8n>(SO_Il8n::ResourcePath);
    ASSERT_TRUE(table);
    std::set<int> ids;
    std::set<std::string> mains;
    for (const Il8nElement& row : table->Il8nList) {
        SCOPED_TRACE(row.Main);
        // The insert reports false for an id already seen, so a repeated id fails here under the
        // row's own text.
        EXPECT_TRUE(ids.insert(row.ID).second);
        mains.insert(row.Main);
        EXPECT_EQ(row.DevelopDic.size(), 11u);
        for (const auto& [country, text] : row.DevelopDic) EXPECT_FALSE(text.empty());
        // The Chinese entry has to equal the source text, so that showing a text in Chinese gives
        // back exactly what was looked up.
        EXPECT_EQ(row.DevelopDic.at(Il8nCountry::Chinese), row.Main);
    }
    engine::Ref<SO_Item> items = engine::Resources::Load<SO_Item>(SO_Item::ResourcePath);
    ASSERT_TRUE(items);
    // Item names are held to the source texts of the table, because a name without a row there
    // would stay untranslated.
    for (const Item& item : items->ItemList) EXPECT_TRUE(mains.contains(item.Name)) << item.Name;
}
