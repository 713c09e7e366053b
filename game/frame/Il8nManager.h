#pragma once

#include <string_view>

#include "game/frame/AbsManager.h"

enum class Il8nCountry : int {
    Chinese = 0,
    English = 1,
    Russian = 2,
    Thai = 3,
    Spanish = 4,
    Vietnamese = 5,
    Portuguese = 6,
    Italian = 7,
    French = 8,
    German = 9,
    Turkish = 10,
};

// Localisation: the language in use and its changes. The translation table comes with the localisation work;
// for now this holds what the start-up needs.
class Il8nManager : public AbsManagerSingleton<Il8nManager> {
public:
    // Chooses the starting language: the system language, replaced by a stored choice. Raises nothing.
    void Init() override;
    // Nothing when unchanged; else switches, stores the choice when asked, and raises Il8n_Change.
    void ChangeIl8nTyp(Il8nCountry country, bool saveToLocal);

    // The starting language for a system language such as "zh_CN" or "de_DE.UTF-8".
    static Il8nCountry FromSystemLanguage(std::string_view language);

    Il8nCountry currentCountry = Il8nCountry::English;
    static constexpr const char* Il8nCountrySaveKey = "Il8nCountrySaveKey";
};
