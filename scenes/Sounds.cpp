#include "scenes/Sounds.h"

#include <vector>

#include "engine/audio/Synth.h"

namespace pp {

namespace {

using synth::Buffer;
using synth::Wave;

// Two rotor pairs a hair apart beat slowly against each other; blade harmonics, a sub hum, the
// flutter of the blades and a breath of rotor wash. Bright enough that pitch 0.8 still buzzes.
Buffer MakeEngineHum() {
  const float t = Sounds::kHumSeconds;
  Buffer hum = synth::Tone(Wave::Saw, synth::LoopFrequency(150.0f, t), t, 0.5f);
  synth::MixInto(hum, synth::Tone(Wave::Saw, synth::LoopFrequency(151.5f, t), t, 0.4f));
  synth::MixInto(hum, synth::Oscillator(Wave::Square, 300.0f, 300.0f, t, 0.12f, 0.3f));
  synth::LowPass(hum, 1400.0f, true);  // two poles: the saw's edge without its fizz
  synth::LowPass(hum, 2800.0f, true);
  synth::MixInto(hum, synth::Tone(Wave::Sine, synth::LoopFrequency(75.0f, t), t, 0.35f));
  synth::Tremolo(hum, synth::LoopFrequency(25.0f, t), 0.25f);

  const float fade = 0.25f;
  Buffer wash = synth::Noise(t + fade, 1.0f, 0x51f15eedu);
  synth::LowPass(wash, 1800.0f);
  synth::HighPass(wash, 250.0f);
  synth::MakeSeamless(wash, fade);  // exactly t seconds long afterwards
  synth::Normalize(wash, 1.0f);
  synth::MixInto(hum, wash, 0.12f);

  synth::HighPass(hum, 30.0f, true);
  synth::Normalize(hum, 0.8f);
  return hum;
}

Buffer MakeCrash() {
  const float t = Sounds::kCrashSeconds;
  Buffer out(synth::Frames(t), 0.0f);

  Buffer thump = synth::Oscillator(Wave::Sine, 110.0f, 32.0f, 0.6f, 1.0f);
  synth::ApplyDecay(thump, 0.16f);
  synth::FadeIn(thump, 0.002f);
  synth::MixInto(out, thump, 1.0f);

  Buffer burst = synth::Noise(t, 1.0f, 11u);
  synth::LowPass(burst, 2200.0f);
  synth::LowPass(burst, 4000.0f);
  synth::ApplyDecay(burst, 0.22f);
  synth::FadeIn(burst, 0.001f);
  synth::MixInto(out, burst, 1.4f);

  Buffer crunch = synth::Noise(0.4f, 1.0f, 23u);
  synth::HighPass(crunch, 1200.0f);
  synth::LowPass(crunch, 5000.0f);
  synth::ApplyDecay(crunch, 0.06f);
  synth::FadeIn(crunch, 0.001f);
  synth::MixInto(out, crunch, 0.8f);

  struct Rattle {
    float at, hz, amplitude;
  };
  const Rattle rattles[] = {{0.07f, 2300.0f, 0.35f},
                            {0.15f, 1700.0f, 0.30f},
                            {0.26f, 2900.0f, 0.22f},
                            {0.41f, 2000.0f, 0.18f},
                            {0.60f, 2600.0f, 0.12f}};
  for (const Rattle& r : rattles) {  // loose parts bouncing away
    Buffer ping = synth::Tone(Wave::Sine, r.hz, 0.25f, 1.0f);
    synth::MixInto(ping, synth::Tone(Wave::Sine, r.hz * 2.76f, 0.25f, 0.4f));  // a metal's partial
    synth::ApplyDecay(ping, 0.035f);
    synth::FadeIn(ping, 0.001f);
    synth::MixInto(out, ping, r.amplitude, synth::Frames(r.at));
  }
  out.resize(synth::Frames(t));
  synth::FadeOut(out, 0.2f);
  synth::Normalize(out, 0.85f);
  return out;
}

Buffer MakeLandingChime() {
  const float t = Sounds::kChimeSeconds;
  Buffer out(synth::Frames(t), 0.0f);
  struct Note {
    float at, hz, decay;
  };
  const Note notes[] = {{0.0f, 783.99f, 0.30f}, {0.12f, 987.77f, 0.32f}, {0.24f, 1174.66f, 0.50f}};
  struct Partial {
    float ratio, amplitude, decayScale;
  };
  const Partial partials[] = {{1.0f, 1.0f, 1.0f},
                              {2.0f, 0.3f, 0.6f},
                              {3.0f, 0.1f, 0.4f},
                              {4.1f, 0.05f, 0.25f}};  // the last is the bell's glassy shimmer
  for (const Note& n : notes) {
    const float length = t - n.at;
    Buffer note(synth::Frames(length), 0.0f);
    for (const Partial& p : partials) {
      Buffer tone = synth::Tone(Wave::Sine, n.hz * p.ratio, length, p.amplitude);
      synth::ApplyDecay(tone, n.decay * p.decayScale);
      synth::MixInto(note, tone);
    }
    synth::FadeIn(note, 0.004f);
    synth::MixInto(out, note, 1.0f, synth::Frames(n.at));
  }
  out.resize(synth::Frames(t));
  synth::FadeOut(out, 0.25f);
  synth::Normalize(out, 0.8f);
  return out;
}

Buffer MakeButtonClick() {
  const float t = Sounds::kClickSeconds;
  Buffer tick = synth::Tone(Wave::Sine, 1600.0f, t, 1.0f);
  synth::ApplyDecay(tick, 0.007f);
  Buffer snap = synth::Noise(t, 1.0f, 5u);
  synth::HighPass(snap, 2500.0f);
  synth::ApplyDecay(snap, 0.002f);
  synth::MixInto(tick, snap, 0.35f);
  synth::FadeIn(tick, 0.0005f);
  synth::FadeOut(tick, 0.01f);
  synth::Normalize(tick, 0.6f);
  return tick;
}

// Soft wind in slow gusts over an open A-major pad that breathes; quiet, to sit under the rest.
Buffer MakeAmbientLoop() {
  const float t = Sounds::kAmbientSeconds;
  const float fade = 1.0f;
  Buffer wind = synth::Noise(t + fade, 1.0f, 77u);
  synth::LowPass(wind, 380.0f);
  synth::LowPass(wind, 380.0f);
  synth::HighPass(wind, 50.0f);
  synth::MakeSeamless(wind, fade);
  synth::Normalize(wind, 1.0f);
  synth::Tremolo(wind, 2.0f / t, 0.6f);  // gusts: whole cycles in the loop
  synth::Tremolo(wind, 1.0f / t, 0.4f, 1.3f);

  Buffer pad(synth::Frames(t), 0.0f);
  const float hz[] = {110.0f, 164.8f, 220.0f, 277.2f};
  const float amplitude[] = {0.30f, 0.22f, 0.16f, 0.10f};
  for (int i = 0; i < 4; ++i) {
    Buffer voice = synth::Tone(Wave::Sine, synth::LoopFrequency(hz[i], t), t, amplitude[i]);
    synth::Tremolo(voice, static_cast<float>(i + 1) / t, 0.5f, static_cast<float>(i));
    synth::MixInto(pad, voice);
  }
  synth::Normalize(pad, 1.0f);

  Buffer out = pad;
  synth::Gain(out, 0.45f);
  synth::MixInto(out, wind, 0.55f);
  synth::RemoveDc(out);
  synth::Normalize(out, 0.3f);
  return out;
}

}  // namespace

std::shared_ptr<const AudioClip> Sounds::EngineHum() {
  static const auto clip = AudioClip::Make("EngineHum", MakeEngineHum());
  return clip;
}

std::shared_ptr<const AudioClip> Sounds::Crash() {
  static const auto clip = AudioClip::Make("Crash", MakeCrash());
  return clip;
}

std::shared_ptr<const AudioClip> Sounds::LandingChime() {
  static const auto clip = AudioClip::Make("LandingChime", MakeLandingChime());
  return clip;
}

std::shared_ptr<const AudioClip> Sounds::ButtonClick() {
  static const auto clip = AudioClip::Make("ButtonClick", MakeButtonClick());
  return clip;
}

std::shared_ptr<const AudioClip> Sounds::AmbientLoop() {
  static const auto clip = AudioClip::Make("AmbientLoop", MakeAmbientLoop());
  return clip;
}

}  // namespace pp
