#pragma once

#include <string>

// Rewarded adverts watched toward each offer, so an offer bought with several adverts keeps its progress
// across screens and restarts.
class AdWatchSaveManager {
public:
    static constexpr const char* KeyFormat = "AdWatch_{0}";

    // `name` is the offer's PackageName; 0 when never watched.
    static int GetWatchCount(const std::string& name);
    // Never stores a negative count; on disk at once.
    static void SetWatchCount(const std::string& name, int count);
    // The count after this advert.
    static int IncrementWatchCount(const std::string& name);
};
