/*
 * Reads a sound's XML description into voices with notes timed in seconds, and keeps the result by
 * path. Voices are read in order: one starts from the defaults or from a copy of an earlier named
 * voice, its own attributes replace what they name, and its text is then unrolled into notes. The
 * sound's length follows from the notes or from the loop. Code after a Fail counts on its not
 * returning.
 */
#include "engine/audio/Sound.h"

#include <fmt/format.h>

#include <map>

#include "engine/audio/Mixer.h"
#include "engine/audio/SoundData.h"
#include "engine/core/AppStatic.h"
#include "engine/core/Strings.h"
#include "engine/scene/Fields.h"

namespace {

constexpr double ReverbTailSeconds = 0.9;
constexpr double LongestSeconds = 300;
// Beats are summed in floating point, so steps such as a third do not add up exactly.
constexpr double BeatTolerance = 1e-3;

AppStatic<std::map<std::string, Sound, std::less<>>> soundsByPath;

// How a voice's text becomes notes. All but the gate are in beats.
struct Timing {
    double start = 0, step = 1, length = 0.2;
    float gate = 0.9f;
    int repeat = 1;
};

// A voice before its notes are read: what `like` copies.
struct Instrument {
    Voice voice;
    Timing timing;
};

// "C4", "F#3", "Bb5"
std::optional<float> HertzOf(std::string_view name) {
    // A letter's index is its semitone above C: D is at 2, F at 5, B at 11. The dots hold the
    // places of the black keys, and so are refused as names.
    constexpr std::string_view Scale = "C.D.EF.G.A.B";
    constexpr int ConcertA = 4 * 12 + 9;
    if (name.size() < 2 || name[0] == '.' || Scale.find(name[0]) == Scale.npos) return std::nullopt;
    const int accidental = name[1] == '#' ? 1 : name[1] == 'b' ? -1 : 0;
    const auto octave = TryParse<uint8_t>(name.substr(accidental == 0 ? 1 : 2));
    if (!octave) return std::nullopt;
    const int semitone = *octave * 12 + static_cast<int>(Scale.find(name[0])) + accidental;
    return 440 * std::exp2(static_cast<float>(semitone - ConcertA) / 12);
}

template <class T>
void ReadIfGiven(const XmlNode& element, std::string_view name, T& value) {
    // Without the attribute the value stays, be it a default or copied through `like`.
    if (element.FindAttribute(name)) value = ReadAttribute<T>(element, name);
}

void ReadPair(const XmlNode& element, std::string_view name, float& first, float& second) {
    Vec2 pair{first, second};
    ReadIfGiven(element, name, pair);
    first = pair.x;
    second = pair.y;
}

void ReadInstrument(const XmlNode& element, Instrument& instrument) {
    auto& [voice, timing] = instrument;
    const auto read = [&](std::string_view name, auto& value) { ReadIfGiven(element, name, value); };
    read("wave", voice.wave);
    read("harmonics", voice.harmonics);
    read("gain", voice.gain);
    read("pitch", voice.pitch);
    read("bend", voice.bend);
    read("transpose", voice.transpose);
    ReadPair(element, "vibrato", voice.vibratoHertz, voice.vibratoSemitones);
    ReadPair(element, "fm", voice.fmRatio, voice.fmDepth);
    read("attack", voice.attack);
    read("decay", voice.decay);
    read("sustain", voice.sustain);
    read("release", voice.release);
    read("lowpass", voice.lowpass);
    read("highpass", voice.highpass);
    read("resonance", voice.resonance);
    read("start", timing.start);
    read("step", timing.step);
    read("length", timing.length);
    read("gate", timing.gate);
    read("repeat", timing.repeat);

    const auto arePositive = [](const std::vector<float>& values) {
        return std::ranges::all_of(values, [](float value) { return value > 0; });
    };
    // Synthesis divides by attack, release, resonance and the note's seconds, which come from step
    // or length times gate. The smaller of step and length stands for both. Decay is left out, as
    // 0 there means none.
    const std::vector<float> amounts{voice.attack, voice.release, voice.resonance, timing.gate,
                                     static_cast<float>(std::min(timing.step, timing.length))};
    // Empty filter lists pass, as they mean no filter, but `pitch` needs a value to sweep through.
    if (voice.pitch.empty() || timing.start < 0 || timing.repeat < 1 ||
        !std::ranges::all_of(std::array{voice.pitch, voice.lowpass, voice.highpass, amounts}, arePositive)) {
        element.Fail("times, counts and frequencies must be above 0");
    }
}

class SoundReader {
public:
    explicit SoundReader(std::string_view path) : root(XmlNode::Load(path)) {}

    Sound::Data Read() {
        if (root.Name() != "Sound") root.Fail("expected a Sound");
        root.AllowOnly({"level", "reverb", "tempo", "swing", "loopBeats"});
        Sound::Data data;
        data.level = Clamp01(root.Get("level", data.level));
        data.reverb = root.Get("reverb", data.reverb);
        data.isLoop = loopBeats > 0;
        if (tempo <= 0 || swing < 0) root.Fail("the tempo must be above 0, and the swing not below");

        for (const XmlNode& element : root.Children()) {
            const Voice& voice = data.voices.emplace_back(ReadVoice(element));
            for (const Note& note : voice.notes) {
                // The longest ring need not belong to the last note. A start of 1, 0.5 seconds and
                // a release of 0.2 ring until 1.7.
                data.ringSeconds = std::max(data.ringSeconds, note.start + note.seconds + voice.release);
            }
        }
        // Release is above 0, so 0 here means that there were no voices or nothing but rests.
        if (data.ringSeconds == 0) root.Fail("a sound needs a note");
        if (data.reverb > 0) data.ringSeconds += ReverbTailSeconds;
        // A loop of 8 beats at tempo 120 lasts 4 seconds, however long its notes ring on.
        data.seconds = data.isLoop ? SecondsOf(loopBeats) : data.ringSeconds;
        if (std::max(data.seconds, data.ringSeconds) > LongestSeconds) root.Fail("the sound is too long");
        return data;
    }

private:
    double SecondsOf(double beats) const { return beats * 60 / tempo; }

    // Delays what falls halfway between two beats: with a swing of 0.1, beat 2.5 becomes 2.6 while
    // 2.25 stays. Just the note's start moves, not the beat from which the next word counts.
    double Swung(double beat) const {
        return std::abs(beat - std::floor(beat) - 0.5) < BeatTolerance ? beat + swing : beat;
    }

    Voice ReadVoice(const XmlNode& element) {
        if (element.Name() != "Voice") element.Fail("expected a Voice");
        element.AllowOnly({"name",      "like",  "wave",   "harmonics", "gain",    "pitch",   "bend",    "transpose",
                           "vibrato",   "fm",    "attack", "decay",     "sustain", "release", "lowpass", "highpass",
                           "resonance", "start", "step",   "length",    "gate",    "repeat"});
        Instrument instrument;
        if (const auto like = element.FindAttribute("like")) {
            if (!instruments.contains(*like)) element.Fail(fmt::format("no earlier voice is named \"{}\"", *like));
            instrument = instruments.at(*like);
        }
        ReadInstrument(element, instrument);
        // Stored before the notes are read, so `like` copies the instrument without its tune. As
        // the lookup came earlier, a voice cannot copy itself.
        if (const auto name = element.FindAttribute("name")) instruments[*name] = instrument;
        instrument.voice.notes = ReadNotes(element, instrument.timing);
        return instrument.voice;
    }

    std::vector<Note> ReadNotes(const XmlNode& element, Timing timing) const {
        std::vector<std::string_view> words = SplitWords(element.Text());
        std::erase(words, "|");
        const bool isOneTone = words.empty();
        if (isOneTone) {
            // A voice without words is one tone at its own pitch. Step and gate are set so that it
            // sounds for the full `length` and repeats follow without a gap.
            words = {"x"};
            timing.step = timing.length;
            timing.gate = 1;
        }

        std::vector<Note> notes;
        double beat = timing.start;
        // `beat` is shared between calls, so each round goes on where the last one ended.
        const auto playThrough = [&] {
            for (const std::string_view word : words) beat = ReadWord(element, word, beat, timing, notes);
        };
        for (int round = 0; round < timing.repeat; ++round) playThrough();
        if (loopBeats > 0 && !isOneTone) {
            // `beats` covers the repeats already played. Four beats in a loop of 16 make 4 rounds;
            // with a repeat of 2, that is 8 passes, of which 6 are added below. The start offset
            // does not count.
            const double beats = beat - timing.start, rounds = std::round(loopBeats / beats);
            if (std::abs(rounds * beats - loopBeats) > BeatTolerance) {
                element.Fail(fmt::format("its {} beats do not divide the loop's {}", beats, loopBeats));
            }
            for (int round = timing.repeat; round < rounds * timing.repeat; ++round) playThrough();
        }
        return notes;
    }

    // Answers the beat at which the next word starts.
    double ReadWord(const XmlNode& element, std::string_view word, double beat, const Timing& timing,
                    std::vector<Note>& notes) const {
        const size_t colon = word.find(':');
        // "C4:2" lasts two steps. A number that cannot be read becomes 0 and is refused below; the
        // negated test also catches a NaN.
        const double steps = colon == word.npos ? 1 : TryParse<double>(word.substr(colon + 1)).value_or(0);
        if (!(steps > 0)) element.Fail(fmt::format("\"{}\" has no length", word));
        const double end = beat + steps * timing.step;
        // "C4+E4" makes two notes with the same start, and "-" makes none but still takes up its
        // time.
        for (const std::string& name : Split(word.substr(0, colon), '+')) {
            if (name == "-") continue;
            const auto hertz = name == "x" ? 0.0f : HertzOf(name);
            if (!hertz) element.Fail(fmt::format("\"{}\" is no note", name));
            // The gate shortens the sound, not the distance to the next word: at tempo 120 with a
            // step of 0.5 and a gate of 0.9, words are 0.25 seconds apart and sound for 0.225.
            notes.push_back(
                {SecondsOf(Swung(beat)), static_cast<float>(SecondsOf(steps * timing.step)) * timing.gate, *hertz});
        }
        return end;
    }

    const XmlNode root;
    // These initialisers read `root`, so it has to be declared before them.
    const double tempo = root.Get("tempo", 60.0), swing = root.Get("swing", 0.0),
                 loopBeats = root.Get("loopBeats", 0.0);
    std::map<std::string_view, Instrument> instruments;
};

}  // namespace

Sound Sound::Parse(std::string_view path) {
    if (path.empty()) return {};
    // Sounds compare by their shared data, so handing out the same one lets the mixer keep a
    // single buffer for the path.
    if (const auto known = soundsByPath->find(path); known != soundsByPath->end()) return known->second;
    Sound sound;
    sound.data = std::make_shared<const Data>(SoundReader{path}.Read());
    soundsByPath->emplace(path, sound);
    // Started now, so that the samples may be ready by the first Play.
    if (Mixer* mixer = Mixer::Current()) mixer->Prepare(sound);
    return sound;
}

float Sound::Length() const {
    return data ? static_cast<float>(data->seconds) : 0;
}
