#include "assets/sounds/SoundClips.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Synth.h"

namespace pp {
namespace {

using synth::Buffer;
using synth::Wave;

// A motor's hum: two rotor pairs a hair apart, each a stack of sixteen harmonics (fullest low,
// a lift at the sixth and twelfth where the blades sing), beating slowly against each other and
// chopped by its own blade pass; a sub an octave down for weight, and rotor wash chopped by the
// blades in the same beat. Everything is in the clip, so the playback pitch moves it all together.
Buffer MakeEngineHum() {
  const float t = Sounds::kHumSeconds;
  const size_t n = synth::Frames(t);
  constexpr int kPartials = 16;
  const float partial[kPartials] = {1.0f,  0.75f, 0.55f, 0.42f, 0.30f, 0.34f, 0.20f, 0.16f,
                                    0.12f, 0.10f, 0.09f, 0.11f, 0.06f, 0.05f, 0.04f, 0.035f};
  struct Pair {
    float hz, level, bladeHz, chop;
  };
  const Pair pairs[] = {{140.0f, 1.0f, 35.0f, 0.35f}, {141.5f, 0.7f, 35.5f, 0.30f}};
  Buffer hum(n, 0.0f);
  Buffer stack(n);
  for (const Pair& p : pairs) {
    const float f0 = synth::LoopFrequency(p.hz, t);
    std::fill(stack.begin(), stack.end(), 0.0f);
    for (int k = 0; k < kPartials; ++k) {
      // Spread phases (k squared) keep the stack's crest low: a full sound, not a spiky buzz.
      const float phase = 3.14159265f * static_cast<float>(k * k) / kPartials;
      synth::AddSine(stack, f0 * static_cast<float>(k + 1), p.level * partial[k], phase);
    }
    synth::Tremolo(stack, synth::LoopFrequency(p.bladeHz, t), p.chop);
    synth::MixInto(hum, stack);
  }
  synth::AddSine(hum, synth::LoopFrequency(70.0f, t), 0.8f);
  synth::Normalize(hum, 1.0f);

  const float fade = 0.25f;
  Buffer wash = synth::Noise(t + fade, 1.0f, 0x51f15eedu);
  synth::LowPass(wash, 2000.0f);
  synth::HighPass(wash, 300.0f);
  synth::MakeSeamless(wash, fade);  // exactly t seconds long afterwards
  synth::Normalize(wash, 1.0f);
  synth::Tremolo(wash, synth::LoopFrequency(35.0f, t), 0.7f);
  synth::Tremolo(wash, synth::LoopFrequency(35.5f, t), 0.4f, 1.0f);
  synth::MixInto(hum, wash, 0.16f);

  synth::HighPass(hum, 30.0f, true);
  synth::RemoveDc(hum);
  // A motor's soft saturation: rounds the stacks' rare sharp crests, so the hum sits fuller under
  // its peak and leaves the mix room for the wind and the beep.
  synth::Normalize(hum, 1.0f);
  const float drive = 1.6f;
  const float norm = 1.0f / std::tanh(drive);
  for (float& x : hum) x = norm * std::tanh(drive * x);
  synth::RemoveDc(hum);
  synth::Normalize(hum, 0.6f);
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

// A soft wooden tap: a knock that drops in pitch as it dies, a warm body under it and the faint
// snap of a fingertip.
Buffer MakeButtonClick() {
  const float t = Sounds::kClickSeconds;
  Buffer tap = synth::Oscillator(Wave::Sine, 1500.0f, 700.0f, t, 1.0f);
  synth::ApplyDecay(tap, 0.012f);
  Buffer body = synth::Tone(Wave::Sine, 420.0f, t, 0.6f);
  synth::ApplyDecay(body, 0.02f);
  synth::MixInto(tap, body);
  Buffer snap = synth::Noise(t, 1.0f, 5u);
  synth::HighPass(snap, 3000.0f);
  synth::LowPass(snap, 8000.0f);
  synth::ApplyDecay(snap, 0.0015f);
  synth::MixInto(tap, snap, 0.25f);
  synth::FadeIn(tap, 0.0008f);
  synth::FadeOut(tap, 0.015f);
  synth::RemoveDc(tap);
  synth::FadeOut(tap, 0.001f);  // back to exact silence after the offset came off
  synth::Normalize(tap, 0.6f);
  return tap;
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

// The hangar's air, a low soft rush that breathes, under a slow D-major pad: each note two sines
// one loop's beat apart, so it shimmers, and each swelling in its own time.
Buffer MakeMenuAmbience() {
  const float t = Sounds::kMenuAmbienceSeconds;
  const float fade = 1.0f;
  Buffer air = synth::Noise(t + fade, 1.0f, 0xa11f10u);
  synth::LowPass(air, 260.0f);
  synth::LowPass(air, 260.0f);
  synth::HighPass(air, 40.0f);
  synth::MakeSeamless(air, fade);
  synth::Normalize(air, 1.0f);
  synth::Tremolo(air, 1.0f / t, 0.35f);

  Buffer pad(synth::Frames(t), 0.0f);
  Buffer note(pad.size());
  struct Note {
    float hz, amplitude;
  };
  const Note notes[] = {
      {146.83f, 0.30f}, {220.0f, 0.22f}, {329.63f, 0.14f}, {369.99f, 0.12f}, {440.0f, 0.08f}};
  const float beat = 1.0f / t;  // the detune: one slow beat a loop
  for (int i = 0; i < 5; ++i) {
    const float hz = synth::LoopFrequency(notes[i].hz, t);
    const float a = notes[i].amplitude;
    std::fill(note.begin(), note.end(), 0.0f);
    synth::AddSine(note, hz - beat, a, 0.0f);
    synth::AddSine(note, hz + beat, a, 1.3f * static_cast<float>(i));
    synth::Tremolo(note, static_cast<float>(i + 1) / t, 0.6f, 1.7f * static_cast<float>(i));
    synth::MixInto(pad, note);
  }
  synth::Normalize(pad, 1.0f);

  Buffer out = pad;
  synth::Gain(out, 0.6f);
  synth::MixInto(out, air, 0.45f);
  synth::RemoveDc(out);
  synth::Normalize(out, 0.35f);
  return out;
}

// A rush of air that swirls: low body and a thin hiss over it, each swelling at whole turns of
// the loop.
Buffer MakeWind() {
  const float t = Sounds::kWindSeconds;
  const float fade = 1.0f;
  Buffer rush = synth::Noise(t + fade, 1.0f, 0x3a7d1u);
  synth::LowPass(rush, 900.0f);
  synth::LowPass(rush, 900.0f);
  synth::HighPass(rush, 90.0f);
  synth::MakeSeamless(rush, fade);
  synth::Normalize(rush, 1.0f);
  synth::Tremolo(rush, 2.0f / t, 0.5f);
  synth::Tremolo(rush, 5.0f / t, 0.3f, 2.0f);

  Buffer hiss = synth::Noise(t + fade, 1.0f, 0x5eedu);
  synth::HighPass(hiss, 1800.0f);
  synth::LowPass(hiss, 5000.0f);
  synth::MakeSeamless(hiss, fade);
  synth::Normalize(hiss, 1.0f);
  synth::Tremolo(hiss, 3.0f / t, 0.6f, 1.0f);

  Buffer out = rush;
  synth::MixInto(out, hiss, 0.25f);
  synth::RemoveDc(out);
  synth::Normalize(out, 0.7f);
  return out;
}

// A bright beep (C6 with two soft overtones) and then silence to the end: looped, it repeats.
Buffer MakeWarningBeep() {
  const float beepSeconds = 0.12f;
  Buffer beep(synth::Frames(beepSeconds), 0.0f);
  synth::AddSine(beep, 1046.5f, 1.0f);
  synth::AddSine(beep, 2093.0f, 0.25f);
  synth::AddSine(beep, 3139.5f, 0.08f);
  synth::ApplyAdsr(beep, {0.004f, 0.03f, 0.7f, 0.03f});
  Buffer out(synth::Frames(Sounds::kWarningBeepSeconds), 0.0f);
  synth::MixInto(out, beep);
  synth::Normalize(out, 0.6f);
  return out;
}

}  // namespace

std::vector<float> MakeClip(Sounds::Clip clip) {
  switch (clip) {
    case Sounds::Clip::EngineHum: return MakeEngineHum();
    case Sounds::Clip::Crash: return MakeCrash();
    case Sounds::Clip::LandingChime: return MakeLandingChime();
    case Sounds::Clip::ButtonClick: return MakeButtonClick();
    case Sounds::Clip::AmbientLoop: return MakeAmbientLoop();
    case Sounds::Clip::MenuAmbience: return MakeMenuAmbience();
    case Sounds::Clip::Wind: return MakeWind();
    case Sounds::Clip::WarningBeep: return MakeWarningBeep();
  }
  return {};
}

}  // namespace pp
