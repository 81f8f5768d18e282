/*
 * Turns a sound recipe into mono samples by adding every note of every layer into one buffer of
 * doubles, then scaling the whole buffer to the wanted peak. Each note runs an oscillator through
 * a low-pass filter and an envelope. One noise generator with a fixed seed is passed through all
 * the notes, so the order of layers and notes decides which noise values each one gets.
 */
#include "engine/audio/SoundRecipe.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace engine {
namespace {

double Oscillator(std::string_view wave, double phase, std::minstd_rand& noise) {
    // Phase counts cycles, not radians, so only its fraction matters: 3.25 is a quarter of the way
    // through a wave. An unknown wave name falls through to the sine.
    const double cycle = phase - std::floor(phase);
    if (wave == "triangle") return 4.0 * std::abs(cycle - 0.5) - 1.0;
    if (wave == "square") return cycle < 0.5 ? 0.6 : -0.6;
    if (wave == "saw") return 2.0 * cycle - 1.0;
    if (wave == "noise") return std::uniform_real_distribution<double>(-1.0, 1.0)(noise);
    return std::sin(2.0 * std::numbers::pi * cycle);
}

double Envelope(const SoundLayer& layer, double t, double length) {
    if (t < 0.0 || t > length) return 0.0;
    const double attack = std::max(layer.attack, 1e-4);
    if (t < attack) return t / attack;
    const double afterAttack = t - attack;
    const double decay = std::max(layer.decay, 1e-4);
    // Falls from 1 towards the sustain level; after one decay time exp(-5), about 0.7 percent, of
    // the difference is left. With no sustain the next line cuts that remainder to zero.
    double level = layer.sustain + (1.0 - layer.sustain) * std::exp(-5.0 * afterAttack / decay);
    if (layer.sustain <= 0.0 && afterAttack > decay) level = 0.0;
    // A short release at the end of the note keeps it from clicking.
    const double release = std::min(0.01, length * 0.25);
    if (length - t < release) level *= (length - t) / release;
    return level;
}

void RenderVoice(const SoundLayer& layer, double from, double length, double frequency, double gain,
                 std::vector<double>& mix, int sampleRate, std::minstd_rand& noise) {
    // The sweep is kept as a ratio, so it follows the note: a layer going from 440 to 220 Hz makes
    // a note at 880 end at 440.
    const double endFrequency =
        layer.frequencyEnd > 0.0 ? frequency * layer.frequencyEnd / layer.frequency : frequency;
    const auto first = static_cast<std::size_t>(std::max(0.0, from * sampleRate));
    const auto count = static_cast<std::size_t>(length * sampleRate);
    double phase = 0.0;
    double filtered = 0.0;
    const double alpha =
        layer.lowpass > 0.0 ? 1.0 - std::exp(-2.0 * std::numbers::pi * layer.lowpass / sampleRate) : 1.0;
    // A note that runs past the end of the sound is cut off there.
    for (std::size_t i = 0; i < count && first + i < mix.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        const double progress = length > 0.0 ? t / length : 0.0;
        // Most notes hold their pitch; a long recipe (the music) renders much faster without the pow.
        double hz =
            endFrequency == frequency ? frequency : frequency * std::pow(endFrequency / frequency, progress);
        if (layer.vibrato > 0.0)
            hz *= std::pow(2.0,
                           layer.vibrato / 12.0 * std::sin(2.0 * std::numbers::pi * layer.vibratoRate * t));
        // Phase is summed step by step rather than computed from the time, so the wave stays
        // continuous while sweep and vibrato change the frequency.
        phase += hz / sampleRate;
        const double raw = Oscillator(layer.wave, phase, noise);
        filtered += alpha * (raw - filtered);
        mix[first + i] += filtered * Envelope(layer, t, length) * gain * layer.gain;
    }
}

}  // namespace

std::vector<float> Synthesize(const SoundRecipe& recipe, int sampleRate) {
    const auto total = static_cast<std::size_t>(std::max(0.0, recipe.duration) * sampleRate);
    std::vector<double> mix(total, 0.0);
    std::minstd_rand noise(12345);
    for (const SoundLayer& layer : recipe.layers) {
        if (layer.notes.empty()) {
            RenderVoice(layer, layer.start, recipe.duration - layer.start, layer.frequency, 1.0, mix,
                        sampleRate, noise);
            continue;
        }
        for (const SoundNote& note : layer.notes) {
            // Note 69 is 440 Hz and 12 notes make an octave, so 60 gives about 261.6 Hz.
            const double hz = 440.0 * std::pow(2.0, (note.pitch - 69.0) / 12.0);
            RenderVoice(layer, layer.start + note.at, note.length, hz, note.gain, mix, sampleRate, noise);
        }
    }
    double peak = 0.0;
    for (double sample : mix) peak = std::max(peak, std::abs(sample));
    // With a peak of 2.5 and a volume of 0.7 the scale is 0.28. Volume is held to at most 1, which
    // keeps samples within -1 to 1, and a silent mix avoids dividing by zero.
    const double scale = peak > 0.0 ? std::clamp(recipe.volume, 0.0, 1.0) / peak : 0.0;
    std::vector<float> samples(total);
    for (std::size_t i = 0; i < total; ++i) samples[i] = static_cast<float>(mix[i] * scale);
    return samples;
}

}  // namespace engine
