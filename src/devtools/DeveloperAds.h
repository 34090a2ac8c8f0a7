#pragma once

// The developer's game plays the stand-in video, a white screen that says so, wherever the game would show an ad;
// the shipped game never does, and its settings file keeps that network off. Call before the game starts.
void SwitchOnStandInVideo();
