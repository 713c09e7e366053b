#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/frame/managers/AbsManager.h"
#include "game/frame/l10n/Il8nCountry.h"
#include "game/frame/l10n/Il8nElement.h"

// Localisation: the language in use, translation by row id or by Chinese source text, and Il8n_Change when
// the language changes.
class Il8nManager : public AbsManagerSingleton<Il8nManager> {
public:
    // Loads the table and chooses the starting language: the system language, replaced by a stored choice.
    // Raises nothing.
    void Init() override;
    int CountOfDic() const { return static_cast<int>(Il8nDic.size()); }
    // Nothing when unchanged; else switches, stores the choice when asked, and raises Il8n_Change.
    void ChangeIl8nTyp(Il8nCountry country, bool saveToLocal);

    // Row `id` in the current language (English when the row lacks it), "<R|N>" as "\r\n"; `ori` unchanged for
    // -1 or an id the table lacks.
    std::string GetCurrentString(int id, const std::string& ori) const;
    // Each formats[i] becomes the translation of row formatsID[i]; nothing when `formats` is absent.
    void GetCurrentString(std::vector<std::string>* formats, const std::vector<int>& formatsID) const;
    // The first row whose source text is `main` with its line breaks written "<R|N>"; -1 when none.
    int GetID(const std::string& main) const;
    // Translates a source text (matched exactly) and, in the caller's array, its arguments; formats the result
    // when there is at least one argument.
    std::string GetIl8nString(const std::string& main, std::vector<std::string>* formats = nullptr) const;

    static std::string MakeChangeLineStandard(std::string str);
    // The starting language for a system language such as "zh_CN", "de_DE.UTF-8" or "ChineseSimplified".
    static Il8nCountry FromSystemLanguage(std::string_view language);
    // Composite formatting with "{0}", "{1}"...; a text its arguments do not fill is logged and left as it is.
    static std::string Format(const std::string& text, const std::vector<std::string>& args);

    Il8nCountry currentCountry = Il8nCountry::English;
    std::unordered_map<int, Il8nElement> Il8nDic;
    static constexpr const char* Il8nCountrySaveKey = "Il8nCountrySaveKey";

private:
    int FindMain(const std::string& main) const;

    std::unordered_map<std::string, int> idByMain_;  // the first row, in table order, of each source text
};
