// Building blocks for clips made in code: oscillators, noise, envelopes, one-pole filters, mixing,
// normalising and seamless loops. Everything works on mono float buffers at 44.1 kHz.
// Loops stay seamless when every tone has a whole number of cycles in the loop (LoopFrequency),
// filters run in periodic mode, and noise goes through MakeSeamless.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace pp::synth {

constexpr int kRate = AudioClip::kSampleRate;
using Buffer = std::vector<float>;

enum class Wave { Sine, Saw, Square, Triangle };

// Envelope times in seconds; the release ends at the end of the buffer.
struct Adsr {
  float attack = 0.01f;
  float decay = 0.1f;
  float sustain = 0.7f;  // level held between decay and release, 0..1
  float release = 0.2f;
};

size_t Frames(float seconds);  // rounded to the nearest frame
float LoopFrequency(float hz,
                    float seconds);  // the nearest frequency with whole cycles in `seconds`

// An oscillator gliding exponentially from `fromHz` to `toHz`; saw and square are band-limited.
Buffer Oscillator(Wave wave, float fromHz, float toHz, float seconds, float amplitude = 1.0f,
                  float duty = 0.5f);
Buffer Tone(Wave wave, float hz, float seconds, float amplitude = 1.0f);  // a steady oscillator
Buffer Noise(float seconds, float amplitude, uint32_t seed);  // white, from its own generator
// Adds a steady sine into `b` in place (no buffer of its own): harmonic stacks and pads.
void AddSine(Buffer& b, float hz, float amplitude, float phase = 0.0f);

void ApplyAdsr(Buffer& b, const Adsr& env);
void ApplyDecay(Buffer& b, float timeConstant, size_t from = 0);  // e^(-t/τ) after `from`
void FadeIn(Buffer& b, float seconds);
void FadeOut(Buffer& b, float seconds);
void Tremolo(Buffer& b, float hz, float depth, float phase = 0.0f);  // gain 1 - depth·(1 - sin)/2

// One-pole filters. Periodic mode treats the buffer as one turn of a loop: it runs once to settle
// the filter's state, then again for the output, so the result loops as seamlessly as the input.
void LowPass(Buffer& b, float cutoffHz, bool periodic = false);
void HighPass(Buffer& b, float cutoffHz, bool periodic = false);

void Gain(Buffer& b, float gain);
void MixInto(Buffer& dst, const Buffer& src, float gain = 1.0f, size_t offset = 0);  // grows dst
float Peak(const Buffer& b);
void Normalize(Buffer& b, float peak);  // scales so the largest |sample| is `peak`; silence stays
void RemoveDc(Buffer& b);               // subtracts the mean

// Crossfades the last `seconds` into the start (equal power) and drops them: the buffer gets that
// much shorter and its end runs on into its start without a click.
void MakeSeamless(Buffer& b, float seconds);
float SeamJump(const Buffer& b);  // |last - first|: the step a loop takes at its seam

}  // namespace pp::synth
