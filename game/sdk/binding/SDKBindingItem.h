#pragma once

#include <string>

// One row of the channel binding table.
struct SDKBindingItem {
    std::string ClassFullName;   // the channel class, by its registered full name
    bool IsSupportCloudArchive;  // the channel brings its own cloud-save service
    std::string Abbreviation;    // the channel's short code in the version code
};
