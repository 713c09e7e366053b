#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/sdk/http/HttpSuccessResult.h"

// Runs GET and POST requests on this component and reports through callbacks on the main thread. A request
// ends at the engine's HTTP client's answer, failure or time-out; nothing is retried. A missing callback is
// skipped; requests still running when the component goes are dropped without a callback.
class VHttpClient : public engine::Component {
public:
    using Header = std::map<std::string, std::string>;

    // A new scene object "VHttpClient" with the component; its owner decides whether it survives scene loads.
    static VHttpClient* CreateInstance();
    // The client `held` refers to; a new one kept across scene loads when there is none or its object is gone.
    static VHttpClient& Kept(engine::Ref<VHttpClient>& held);

    // `timeOut` in seconds; below 1 the request has no time-out of its own. A network error or an HTTP error
    // status goes to `fail` with its text, anything else to `success`.
    void Get(const std::string& url, std::function<void(const HttpGetSuccessResult&)> success,
             std::function<void(const std::string&)> fail, const Header& header, int timeOut);
    // Sends `postData` as the raw UTF-8 body ("text/plain; charset=utf-8" unless `header` names a type).
    void Post(const std::string& url, const std::string& postData,
              std::function<void(const HttpPostSuccessResult&)> success, std::function<void(const std::string&)> fail,
              const Header& header, int timeOut);
};
