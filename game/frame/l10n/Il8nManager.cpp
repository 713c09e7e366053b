/*
 * Loads the translation table, picks the language and turns source texts or row ids into display
 * text. Init fills two maps, rows by id and ids by source text; a lookup by text goes through the
 * second to reach the first. Lookups read currentCountry at the time of the call, so texts already
 * shown change only when Il8n_Change makes their owners ask again.
 */
#include "game/frame/l10n/Il8nManager.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include <fmt/args.h>
#include <fmt/format.h>

#include "engine/assets/ContentError.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/storage/Prefs.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/frame/tables/SO_Il8n.h"

namespace {

constexpr std::string_view LineBreakMarker = "<R|N>";

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes after the inserted text, so a replacement is not scanned again.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

bool IsLanguage(int value) { return value >= 0 && value <= static_cast<int>(Il8nCountry::Turkish); }

}  // namespace

void Il8nManager::Init() {
    Il8nDic.clear();
    idByMain_.clear();
    engine::Ref<SO_Il8n> table;
    try {
        table = engine::Resources::Load<SO_Il8n>(SO_Il8n::ResourcePath);
    } catch (const engine::ContentError&) {
        // Already logged with the file and the field; every text then shows its source form.
    }
    if (table) {
        for (std::size_t i = 0; i < table->Il8nList.size(); ++i) {
            const Il8nElement& row = table->Il8nList[i];
            // The first row with an id wins. A later one is skipped entirely, so its source text
            // cannot lead to the earlier row's translations.
            if (!Il8nDic.emplace(row.ID, row).second) {
                engine::Log::ErrorF("{0}: Il8nList[{1}].ID: the id {2} is used by an earlier row; this row is left out",
                                    engine::Resources::FileOf(SO_Il8n::ResourcePath).string(), i, row.ID);
                continue;
            }
            // When two rows share a source text, emplace keeps the first id.
            idByMain_.emplace(row.Main, row.ID);
        }
    }
    currentCountry = FromSystemLanguage(engine::DeviceInfo::SystemLanguage());
    if (engine::EncryptedPrefs::HasKey(Il8nCountrySaveKey)) {
        const int stored = engine::EncryptedPrefs::GetInt(Il8nCountrySaveKey, static_cast<int>(currentCountry));
        // A stored number outside 0 to 10, such as 11, is ignored and the system language stays.
        if (IsLanguage(stored)) currentCountry = static_cast<Il8nCountry>(stored);
    }
}

void Il8nManager::ChangeIl8nTyp(Il8nCountry country, bool saveToLocal) {
    if (country == currentCountry) return;
    // Set before the raise, because handlers look up their texts while it runs. Storing also comes
    // first, so a throwing handler cannot lose the choice.
    currentCountry = country;
    if (saveToLocal) engine::EncryptedPrefs::SetEnum(Il8nCountrySaveKey, country);
    EventCenter::SendEvent(this, EventCode::Il8n_Change, country);
}

std::string Il8nManager::GetCurrentString(int id, const std::string& ori) const {
    // FindMain returns -1 for no row, so that id yields the caller's text untouched.
    auto row = id == -1 ? Il8nDic.end() : Il8nDic.find(id);
    if (row == Il8nDic.end()) return ori;
    const auto& texts = row->second.DevelopDic;
    auto text = texts.find(currentCountry);
    // A language missing from the row falls back to English.
    if (text == texts.end()) text = texts.find(Il8nCountry::English);
    // A row with neither shows its source text.
    return MakeChangeLineStandard(text == texts.end() ? row->second.Main : text->second);
}

void Il8nManager::GetCurrentString(std::vector<std::string>* formats, const std::vector<int>& formatsID) const {
    if (!formats) return;
    for (std::size_t i = 0; i < formats->size(); ++i) {
        // Entries beyond the end of formatsID count as -1 and keep their text. The outer call
        // still converts their line break markers, which GetCurrentString leaves alone in such
        // text.
        const int id = i < formatsID.size() ? formatsID[i] : -1;
        (*formats)[i] = MakeChangeLineStandard(GetCurrentString(id, (*formats)[i]));
    }
}

int Il8nManager::FindMain(const std::string& main) const {
    auto it = idByMain_.find(main);
    return it == idByMain_.end() ? -1 : it->second;
}

int Il8nManager::GetID(const std::string& main) const {
    std::string written = main;
    // The pair must go before the single "\n"; otherwise "A\r\nB" would keep its "\r" and miss the
    // table's "A<R|N>B".
    ReplaceAll(written, "\r\n", LineBreakMarker);
    ReplaceAll(written, "\n", LineBreakMarker);
    return FindMain(written);
}

std::string Il8nManager::GetIl8nString(const std::string& main, std::vector<std::string>* formats) const {
    const int id = FindMain(main);
    const std::string text = id == -1 ? main : GetCurrentString(id, main);
    if (!formats) return text;
    for (std::string& argument : *formats) {
        // Arguments that are source texts themselves are translated in place, so the caller's list
        // changes; others, such as numbers, stay.
        if (const int argumentId = FindMain(argument); argumentId != -1) argument = GetCurrentString(argumentId, argument);
    }
    // Without arguments the text skips formatting, and a "{0}" in it is shown as written.
    return formats->empty() ? text : Format(text, *formats);
}

std::string Il8nManager::MakeChangeLineStandard(std::string str) {
    ReplaceAll(str, LineBreakMarker, "\r\n");
    return str;
}

Il8nCountry Il8nManager::FromSystemLanguage(std::string_view language) {
    struct Entry {
        std::string_view code;
        std::string_view name;  // also covers "Chinese Simplified", "ChineseTraditional" and the like
        Il8nCountry country;
    };
    static constexpr Entry table[] = {
        {"zh", "chinese", Il8nCountry::Chinese},       {"en", "english", Il8nCountry::English},
        {"ru", "russian", Il8nCountry::Russian},       {"th", "thai", Il8nCountry::Thai},
        {"es", "spanish", Il8nCountry::Spanish},       {"vi", "vietnamese", Il8nCountry::Vietnamese},
        {"pt", "portuguese", Il8nCountry::Portuguese}, {"it", "italian", Il8nCountry::Italian},
        {"fr", "french", Il8nCountry::French},         {"de", "german", Il8nCountry::German},
        {"tr", "turkish", Il8nCountry::Turkish},
    };
    std::string lower(language);
    // The unsigned char parameter matters: tolower is undefined for negative values other than
    // EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    // Cuts the region and encoding: "pt-BR" gives "pt". Without a separator the whole string is
    // kept.
    const std::string code = lower.substr(0, lower.find_first_of("_-.@"));
    for (const Entry& entry : table) {
        // Codes must match whole, names only at the start; an unlisted language ends as English.
        if (code == entry.code || lower.starts_with(entry.name)) return entry.country;
    }
    return Il8nCountry::English;
}

std::string Il8nManager::Format(const std::string& text, const std::vector<std::string>& args) {
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    for (const std::string& arg : args) store.push_back(arg);
    try {
        // Every argument is a string, so "{0:d}" throws, as does "{1}" with one argument. The text
        // is then logged and returned unformatted.
        return fmt::vformat(text, store);
    } catch (const fmt::format_error& e) {
        engine::Log::ErrorF("Il8n: cannot format \"{0}\" with {1} arguments: {2}", text, args.size(), e.what());
        return text;
    }
}
