// The answer of an ad show request.
#pragma once

enum class ZLAdsCode {
    None = 0,          // passed on without a definite result (a banner shown, an interstitial held back)
    Null = 1,          // no unit has this ad id
    NoPermission = 2,  // the plug-in refuses the rewarded video
    NoReady = 3,       // the placement is not loaded
    OK = 4,            // the plug-in was told to show it
    Error = 5,         // the ads adapter is not initialised
};
