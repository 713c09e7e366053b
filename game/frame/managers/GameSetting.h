/*
 * Two enum fields hold the build's choices, and the query methods compare them so that callers
 * need not. The channel is a single value, so at most one channel query is true at a time.
 */
#pragma once

#include "game/frame/singletons/SingletonSceneActor.h"

enum class ChannelType { Android = 0, Ios = 1, WeiXin = 2, TiKTok = 3, NoAd = 4 };
enum class AnalyticsType { NoAnalytics = 0, GravityEngine = 1 };

// The build's channel and analytics choice, set in the scene.
class GameSetting : public SingletonSceneActor<GameSetting> {
public:
    ChannelType appChannelType = ChannelType::Android;
    AnalyticsType analyticsType = AnalyticsType::NoAnalytics;

    bool IsAndroid() const { return appChannelType == ChannelType::Android; }
    bool IsIos() const { return appChannelType == ChannelType::Ios; }
    bool IsWeiXin() const { return appChannelType == ChannelType::WeiXin; }
    bool IsTiKTok() const { return appChannelType == ChannelType::TiKTok; }
    // NoAd is a channel of its own, so IsAndroid and IsIos are both false under it.
    bool IsNoAd() const { return appChannelType == ChannelType::NoAd; }
    bool isGravityEngine() const { return analyticsType == AnalyticsType::GravityEngine; }
};
