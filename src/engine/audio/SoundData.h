#pragma once

#include <vector>

#include "engine/audio/Sound.h"
#include "engine/core/Describe.h"

enum class Wave { sine, triangle, square, saw, noise };
ENUM_NAMES(Wave, sine, triangle, square, saw, noise)

struct Note {
    double start = 0;   // Seconds.
    float seconds = 0;  // Until its release.
    float hertz = 0;    // 0 for the voice's own pitch.
};

// An instrument and its notes; docs/content.md tells what the fields mean. A list is swept through over each note.
struct Voice {
    Wave wave = Wave::sine;
    std::vector<float> harmonics;
    float gain = 1;
    std::vector<float> pitch{440}, bend;
    float transpose = 0;
    float vibratoHertz = 0, vibratoSemitones = 0;
    float fmRatio = 0, fmDepth = 0;
    float attack = 0.004f, decay = 0, sustain = 0, release = 0.05f;
    std::vector<float> lowpass, highpass;
    float resonance = 0.7f;

    std::vector<Note> notes;
};

struct Sound::Data {
    std::vector<Voice> voices;
    float level = 0.8f;
    float reverb = 0;
    bool isLoop = false;  // What rings on past the end is mixed into the start.
    double seconds = 0;
    double ringSeconds = 0;  // Until the last note and its reverb have died away.
};
