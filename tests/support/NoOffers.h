#pragma once

#include <string_view>

// The controls, by the names of their objects, that offer what the desktop game cannot do, for `expect-none`. The
// scripts tests/e2e/no-adverts.script and tests/e2e/store/buy.script spell the advert list out again, since a script
// cannot include one: change them together.
//
// Each of these offers a video: a button that plays one, the label that promises one after a match, and the buttons
// and the ad-coin counter that open a box whose only offer is a video.
constexpr std::string_view AdvertControls =
    "Btn_Ad Btn_Video Info_Video Btn_LookAd Btn_ToWatch Btn_AdThree Btn_GetBox AdCoin TruboBtn";

// Each of these offers to share.
constexpr std::string_view ShareControls = "Btn_Share Btn_ShareBox ShareTypeList";
