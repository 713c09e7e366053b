/*
 * Joins the two sides of an advert's events: game code adds and removes listeners through one
 * interface, and a channel raises the events through the other. ADResultHandler implements both
 * over four delegates, so what is added on one side is what runs when the other side reports. The
 * split lets each side depend on just the half it needs.
 */
#pragma once

#include <string>

#include "game/frame/events/MulticastDelegate.h"

// Listeners of one advert kind's show success, show failure, click and close.
class IADResultHandler {
public:
    using Listener = Delegate<>;

    // Virtual, so that deleting through this interface also destroys the handler's delegates and
    // name.
    virtual ~IADResultHandler() = default;
    virtual void AddOnShowSuccess(Listener listener) = 0;
    // Takes the listener itself as the key, so the caller has to keep the one it added, or an
    // equal one, to remove it later.
    virtual void RemoveOnShowSuccess(const Listener& listener) = 0;
    virtual void AddOnShowFail(Listener listener) = 0;
    virtual void RemoveOnShowFail(const Listener& listener) = 0;
    virtual void AddOnAdClicked(Listener listener) = 0;
    virtual void RemoveOnAdClicked(const Listener& listener) = 0;
    virtual void AddOnAdClosed(Listener listener) = 0;
    virtual void RemoveOnAdClosed(const Listener& listener) = 0;
};

// What a channel calls when its advert reports one of those four events.
class IADResultHandlerInvoker {
public:
    virtual ~IADResultHandlerInvoker() = default;
    virtual void InvokeOnShowSuccess() = 0;
    virtual void InvokeOnShowFail() = 0;
    virtual void InvokeOnAdClicked() = 0;
    virtual void InvokeOnAdClosed() = 0;
};

// Each invoker writes the handler's name and the event to the SDK log, then runs that event's listeners.
class ADResultHandler : public IADResultHandler, public IADResultHandlerInvoker {
public:
    // The name serves the log lines, where it tells the advert kinds apart.
    explicit ADResultHandler(std::string handlerName) : _handlerName(std::move(handlerName)) {}

    void AddOnShowSuccess(Listener listener) override { OnShowSuccess += std::move(listener); }
    void RemoveOnShowSuccess(const Listener& listener) override { OnShowSuccess -= listener; }
    void AddOnShowFail(Listener listener) override { OnShowFail += std::move(listener); }
    void RemoveOnShowFail(const Listener& listener) override { OnShowFail -= listener; }
    void AddOnAdClicked(Listener listener) override { OnAdClicked += std::move(listener); }
    void RemoveOnAdClicked(const Listener& listener) override { OnAdClicked -= listener; }
    void AddOnAdClosed(Listener listener) override { OnAdClosed += std::move(listener); }
    void RemoveOnAdClosed(const Listener& listener) override { OnAdClosed -= listener; }

    void InvokeOnShowSuccess() override;
    void InvokeOnShowFail() override;
    void InvokeOnAdClicked() override;
    void InvokeOnAdClosed() override;

    // Public, so a caller can also reach the delegates directly; invoking one that way leaves out
    // the log line that Raise writes.
    MulticastDelegate<> OnShowSuccess;
    MulticastDelegate<> OnShowFail;
    MulticastDelegate<> OnAdClicked;
    MulticastDelegate<> OnAdClosed;

private:
    void Raise(const MulticastDelegate<>& event, const char* eventName) const;

    std::string _handlerName = "unknown";
};
