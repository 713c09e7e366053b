/*
 * Gives the four invokers one shared path, Raise, which logs before it runs the listeners; the
 * event names start with a space to separate them from the handler's name.
 */
#include "game/sdk/results/ADResultHandler.h"

#include "game/sdk/facade/VeltoSdk.h"

void ADResultHandler::InvokeOnShowSuccess() { Raise(OnShowSuccess, " OnShowSuccess"); }
void ADResultHandler::InvokeOnShowFail() { Raise(OnShowFail, " OnShowFail"); }
void ADResultHandler::InvokeOnAdClicked() { Raise(OnAdClicked, " OnAdClicked"); }
void ADResultHandler::InvokeOnAdClosed() { Raise(OnAdClosed, " OnAdClosed"); }

void ADResultHandler::Raise(const MulticastDelegate<>& event, const char* eventName) const {
    VeltoSdk::Log(_handlerName + eventName);
    event.Invoke();
}
