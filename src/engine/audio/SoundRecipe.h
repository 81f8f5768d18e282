#pragma once

// Sounds written as recipes of layered waveforms, and their synthesis into clips.

#include <boost/describe.hpp>

#include <string>
#include <vector>

namespace engine {

/// One note of a layer: when it starts, how long it lasts, and its pitch as a MIDI note number
/// (60 is middle C).
struct SoundNote {
    double at = 0.0;
    double length = 0.25;
    double pitch = 60.0;
    double gain = 1.0;
};
BOOST_DESCRIBE_STRUCT(SoundNote, (), (at, length, pitch, gain))

/// One voice of a sound: a waveform with a pitch sweep, an envelope and a simple low-pass filter.
/// Without notes it sounds once from `start` for the sound's whole duration.
struct SoundLayer {
    std::string wave = "sine";  // sine, triangle, square, saw, noise
    double frequency = 440.0;   // Hz at the start
    double frequencyEnd = 0.0;  // Hz at the end of the note; 0 keeps `frequency`
    double start = 0.0;         // seconds
    double attack = 0.005;      // seconds to full level
    double decay = 0.2;         // seconds from full level to silence
    double sustain = 0.0;       // level held between attack and release, 0 for a plucked sound
    double gain = 1.0;
    double lowpass = 0.0;      // cut-off in Hz, 0 for none
    double vibrato = 0.0;      // depth in semitones
    double vibratoRate = 5.0;  // Hz
    std::vector<SoundNote> notes;
};
BOOST_DESCRIBE_STRUCT(SoundLayer, (),
                      (wave, frequency, frequencyEnd, start, attack, decay, sustain, gain, lowpass, vibrato,
                       vibratoRate, notes))

/// A sound as a designer writes it: layers mixed together, normalised to `volume` at its peak.
struct SoundRecipe {
    double duration = 0.3;
    double volume = 0.7;
    std::vector<SoundLayer> layers;
};
BOOST_DESCRIBE_STRUCT(SoundRecipe, (), (duration, volume, layers))

/// Renders a recipe into mono samples. The same recipe always gives the same samples; the result
/// never clips.
std::vector<float> Synthesize(const SoundRecipe& recipe, int sampleRate);

}  // namespace engine
