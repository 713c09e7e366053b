/*
 * Passes the outcomes of an advert on to subscribers. Each Invoke method goes through Raise, which
 * logs the handler's name with the event before calling the subscribers.
 */
#include "game/sdk/ADResultHandler.h"

#include "game/sdk/VeltoSdk.h"

void ADResultHandler::InvokeOnShowSuccess() { Raise(OnShowSuccess, " OnShowSuccess"); }
void ADResultHandler::InvokeOnShowFail() { Raise(OnShowFail, " OnShowFail"); }
void ADResultHandler::InvokeOnAdClicked() { Raise(OnAdClicked, " OnAdClicked"); }
void ADResultHandler::InvokeOnAdClosed() { Raise(OnAdClosed, " OnAdClosed"); }

void ADResultHandler::Raise(const MulticastDelegate<>& event, const char* eventName) const {
    VeltoSdk::Log(_handlerName + eventName);
    event.Invoke();
}
