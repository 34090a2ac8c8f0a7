// Turns a sound's description into samples.

#include <algorithm>
#include <map>

#include "engine/audio/SoundData.h"
#include "engine/core/Math.h"

namespace {

constexpr float SampleSeconds = 1.0f / Sound::SampleRate;
// Pitch, filters and envelope are worked out once for so many samples.
constexpr size_t BlockSize = 16;
// A decay counts as over when it is down to a hundredth.
constexpr float DecayRate = 4.6f;
// Below half the sample rate, where the tangent in Tune would run off to infinity and tones would
// fold back.
constexpr float HighestHertz = 0.45f * Sound::SampleRate;
constexpr float EndFadeSeconds = 0.005f;

size_t SamplesIn(double seconds) {
    return static_cast<size_t>(std::llround(seconds * Sound::SampleRate));
}

// The values are spread evenly over the progress: 100, 200, 400 at 0.75 gives place 1.5 and so
// 300. Past 1, during the release, the last value holds. The list must not be empty, or its size
// minus 1 wraps around.
float Sweep(const std::vector<float>& values, float progress) {
    const float place = Clamp01(progress) * static_cast<float>(values.size() - 1);
    const auto index = static_cast<size_t>(place);
    return Lerp(values[index], values[std::min(index + 1, values.size() - 1)], place - static_cast<float>(index));
}

// A state-variable filter, which stays stable while its cut-off sweeps.
class Filter {
public:
    void Tune(float hertz, float resonance) {
        // Tuning leaves the filter's state alone, so the cut-off can move in the middle of a note
        // without a break.
        warp = std::tan(Pi * std::min(hertz, HighestHertz) * SampleSeconds);
        damping = 1 / resonance;
    }

    float Low(float input) {
        Run(input);
        return low;
    }

    float High(float input) {
        Run(input);
        return input - damping * band - low;
    }

private:
    // Moves the state on by one sample, so Low and High must not both be called for the same one.
    // The division solves the feedback within the sample instead of using the previous output.
    void Run(float input) {
        band = (bandState + warp * (input - lowState)) / (1 + warp * (warp + damping));
        low = lowState + warp * band;
        bandState = 2 * band - bandState;
        lowState = 2 * low - lowState;
    }

    float warp = 0, damping = 1;
    float band = 0, low = 0, bandState = 0, lowState = 0;
};

// Makes one wave sample a call, with phases counted in cycles from 0 to 1. It refers to the voice,
// which must outlive it.
class Oscillator {
public:
    explicit Oscillator(const Voice& voice) : voice(voice) {}

    // `pace` is in cycles a sample.
    float Next(float pace, float loudness) {
        phase = Fraction(phase + pace);
        if (voice.fmDepth == 0) return Shape(phase, pace);
        modulatorPhase = Fraction(modulatorPhase + pace * voice.fmRatio);
        // The depth is in radians, hence the division. As it follows the loudness, the tone grows
        // plainer while the note fades.
        return Shape(Fraction(phase + voice.fmDepth * loudness * Sine(modulatorPhase) / (2 * Pi)), pace);
    }

private:
    static float Fraction(float value) { return value - std::floor(value); }
    static float Sine(float cycles) { return std::sin(2 * Pi * cycles); }

    // A saw with its jump rounded off, which would otherwise fold back as shrill false tones.
    static float Saw(float at, float pace) {
        // This is 1 at the jump and 0 from one sample's step away. At a pace of 0.01 and a place
        // of 0.005 it is 0.5, which lifts the saw from -0.99 to -0.74.
        const float toJump = std::max(1 - std::min(at, 1 - at) / pace, 0.0f);
        return 2 * at - 1 + (at < 0.5f ? 1 : -1) * toJump * toJump;
    }

    float Shape(float at, float pace) {
        switch (voice.wave) {
            // The shift by 0.75 makes it start at 0 and rise like the sine, with its peak at 0.25.
            case Wave::triangle: return 4 * std::abs(Fraction(at + 0.75f) - 0.5f) - 1;
            // Two saws half a cycle apart differ by 1 or -1, and bring their rounded jumps along.
            case Wave::square: return Saw(Fraction(at + 0.5f), pace) - Saw(at, pace);
            case Wave::saw: return Saw(at, pace);
            case Wave::noise:
                noise = noise * 1664525u + 1013904223u;
                // Drops the weaker low bits and maps the other 24 to the range from -1 up to just
                // below 1. The seed is fixed, so a note has the same noise at each rendering.
                return static_cast<float>(noise >> 8) * 0x1p-23f - 1;
            default: return voice.harmonics.empty() ? Sine(at) : Overtones(at, pace);
        }
    }

    float Overtones(float at, float pace) const {
        float sum = 0, multiple = 0;
        for (const float strength : voice.harmonics) {
            // Counted before the test for 0, so that a zero strength keeps its place in the list.
            // At a pace of 0.1 the fifth multiple, 0.5, is over the limit of 0.45 and ends the
            // sum.
            if (++multiple * pace > HighestHertz * SampleSeconds) break;
            if (strength != 0) sum += strength * Sine(at * multiple);
        }
        return sum;
    }

    const Voice& voice;
    float phase = 0, modulatorPhase = 0;
    uint32_t noise = 1;
};

// The product of attack, decay toward `sustain`, and release. Without a decay the level stays full
// and `sustain` has no effect. With a decay of 0.4 and a sustain of 0.25, the level 0.4 seconds
// after the attack is about 0.26. Halfway through the release the squared fade is 0.25.
float Loudness(const Voice& voice, const Note& note, float time) {
    const float rise = Clamp01(time / voice.attack);
    const float fall = voice.decay > 0 ? std::exp(-DecayRate * std::max(time - voice.attack, 0.0f) / voice.decay) : 1;
    const float fade = Clamp01(1 - (time - note.seconds) / voice.release);
    return rise * Lerp(voice.sustain, 1, fall) * fade * fade;
}

// Transposition, bend and vibrato add up in semitones before they become a factor, so 12 of them
// double the pitch. A note's own pitch takes the place of the voice's sweep.
float HertzAt(const Voice& voice, const Note& note, float time) {
    const float progress = time / note.seconds;
    const float semitones = voice.transpose + (voice.bend.empty() ? 0 : Sweep(voice.bend, progress)) +
                            voice.vibratoSemitones * std::sin(2 * Pi * voice.vibratoHertz * time);
    const float hertz = note.hertz > 0 ? note.hertz : Sweep(voice.pitch, progress);
    return Clamp(hertz * std::exp2(semitones / 12), 1, HighestHertz);
}

std::vector<float> RenderNote(const Voice& voice, const Note& note) {
    std::vector<float> samples(SamplesIn(note.seconds + voice.release));
    Oscillator oscillator{voice};
    Filter lowpass, highpass;
    const bool cutsHighs = !voice.lowpass.empty(), cutsLows = !voice.highpass.empty();
    for (size_t first = 0; first < samples.size(); first += BlockSize) {
        const float time = static_cast<float>(first) * SampleSeconds;
        const float pace = HertzAt(voice, note, time) * SampleSeconds;
        if (cutsHighs) lowpass.Tune(Sweep(voice.lowpass, time / note.seconds), voice.resonance);
        if (cutsLows) highpass.Tune(Sweep(voice.highpass, time / note.seconds), voice.resonance);
        float loudness = Loudness(voice, note, time);
        // The loudness moves in a straight line to its value at the next block, as a step at each
        // block would be heard as a buzz.
        const float change = (Loudness(voice, note, time + BlockSize * SampleSeconds) - loudness) / BlockSize;

        for (size_t index = first, end = std::min(first + BlockSize, samples.size()); index < end; ++index) {
            float value = oscillator.Next(pace, loudness);
            if (cutsHighs) value = lowpass.Low(value);
            if (cutsLows) value = highpass.High(value);
            samples[index] = value * loudness * voice.gain;
            loudness += change;
        }
    }
    return samples;
}

// Adds from that sample on, and goes on at the start when it reaches the end.
void MixInto(std::vector<float>& mix, size_t first, const std::vector<float>& samples) {
    float* const begin = mix.data();
    float* const end = begin + mix.size();
    // Starting at 250 in a mix of 100 samples means index 50. The mix must not be empty; the
    // callers give it at least one sample.
    float* target = begin + first % mix.size();
    for (const float sample : samples) {
        *target += sample;
        if (++target == end) target = begin;
    }
}

// Schroeder's reverberator: damped echoes side by side, then smeared.
std::vector<float> Reverberation(const std::vector<float>& dry, float amount) {
    // The delays are in samples, 1117 being about 25 milliseconds. They differ so that the echoes
    // do not fall together.
    constexpr size_t EchoDelays[] = {1117, 1277, 1422, 1559, 1699, 1867};
    constexpr size_t SmearDelays[] = {556, 341, 225};
    constexpr float Feedback = 0.78f, Damping = 0.35f, Smear = 0.5f;

    std::vector<float> wet(dry.size());
    for (const size_t delay : EchoDelays) {
        std::vector<float> line(delay);
        float damped = 0;
        for (size_t index = 0; index < dry.size(); ++index) {
            // Until it is overwritten below, this slot holds what went in `delay` samples ago.
            float& held = line[index % delay];
            wet[index] += held * amount / std::size(EchoDelays);
            // A low-pass within the feedback, so high tones die away sooner. With `Feedback` below
            // 1 the echoes shrink from round to round.
            damped += (held - damped) * (1 - Damping);
            held = dry[index] + damped * Feedback;
        }
    }
    for (const size_t delay : SmearDelays) {
        std::vector<float> line(delay);
        for (size_t index = 0; index < wet.size(); ++index) {
            float& held = line[index % delay];
            // An all-pass: it spreads echoes in time but leaves the strength of the frequencies as
            // it was.
            const float fed = wet[index] + held * Smear;
            wet[index] = held - fed * Smear;
            held = fed;
        }
    }
    return wet;
}

void FadeOut(std::vector<float>& samples) {
    const size_t count = std::min(SamplesIn(EndFadeSeconds), samples.size());
    // The last sample becomes 0, so the sound does not end in a click.
    for (size_t back = 0; back < count; ++back) samples[samples.size() - 1 - back] *= static_cast<float>(back) / count;
}

}  // namespace

// Mixes the notes, adds the reverb, fades the end, folds a loop and scales, in that order. The
// fade comes before the fold so that it falls on the end of the ringing and not on the loop's
// seam.
std::vector<int16_t> Sound::Synthesize() const {
    if (!data) return {};
    // Start and length are rounded apart: 10.5 samples each become 11 + 11 = 22, while their sum
    // is 21. Without the extra sample the last one would wrap to the start.
    std::vector<float> mix(SamplesIn(data->ringSeconds) + 1);
    for (const Voice& voice : data->voices) {
        // A tune plays the same few notes again and again.
        std::map<std::pair<float, float>, std::vector<float>> rendered;
        for (const Note& note : voice.notes) {
            // Within a voice, pitch and seconds settle how a note sounds; its start matters only
            // to the mix.
            std::vector<float>& samples = rendered[{note.hertz, note.seconds}];
            if (samples.empty()) samples = RenderNote(voice, note);
            MixInto(mix, SamplesIn(note.start), samples);
        }
    }
    if (data->reverb > 0) MixInto(mix, 0, Reverberation(mix, data->reverb));
    FadeOut(mix);
    if (data->isLoop) {
        const std::vector<float> once =
            std::exchange(mix, std::vector<float>(std::max<size_t>(SamplesIn(data->seconds), 1)));
        // With a loop of 4 seconds that rings for 4.9, the last 0.9 land on top of the beginning.
        MixInto(mix, 0, once);
    }

    float peak = 0;
    for (const float sample : mix) peak = std::max(peak, std::abs(sample));
    // The loudest sample ends up at `level` of the full range, so gains matter just between
    // voices. A peak of 2 at level 0.8 gives about 13107. Measured after the fold, which can raise
    // the peak; silence gives 0 instead of a division by 0.
    const float scale = peak > 0 ? data->level * INT16_MAX / peak : 0;
    std::vector<int16_t> samples(mix.size());
    std::ranges::transform(mix, samples.begin(), [&](float sample) { return static_cast<int16_t>(sample * scale); });
    return samples;
}
