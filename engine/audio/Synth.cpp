/*
 * Fills and reshapes float buffers: generators size a new one from seconds, the other steps mostly
 * edit samples in place. Steady sines, added partials and tremolo share one rotation-based sine
 * loop, and the high-pass is built on the low-pass. No state outlives a call, so a result depends
 * on its arguments alone. The order of steps matters: a filter or mix run after Normalize can move
 * the peak it set.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace pp::synth {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The polynomial step correction that takes the aliasing edge off a saw or square jump.
double PolyBlep(double t, double dt) {
  // t is the phase since the jump and dt the phase step of one sample. The correction runs from 0
  // to 1 in the sample before a jump and from -1 to 0 in the one after, so a saw at phase 0 gives
  // -1 - (-1) = 0, the middle of its jump.
  if (dt <= 0.0) return 0.0;
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

double Wrap01(double x) { return x - std::floor(x); }

// Calls put(i, sin(start + i * step)) for i in [0, n): the sine turned on by one rotation a sample
// (two multiply-adds instead of a library sine), taken exactly again every block so rounding
// never builds up. Minutes of sound are made at a map's first load, so this is most of its cost.
template <typename Put>
void SineRun(double start, double step, size_t n, Put put) {
  constexpr size_t kBlock = 256;
  const double c = std::cos(step), s = std::sin(step);
  for (size_t i0 = 0; i0 < n; i0 += kBlock) {
    const double a = start + static_cast<double>(i0) * step;
    double sn = std::sin(a), cs = std::cos(a);
    const size_t end = std::min(n, i0 + kBlock);
    for (size_t i = i0; i < end; ++i) {
      put(i, sn);
      // The angle-sum identity steps the sine on; the result waits in next because the cosine line
      // still needs the old sine.
      const double next = sn * c + cs * s;
      cs = cs * c - sn * s;
      sn = next;
    }
  }
}

double WaveAt(Wave wave, double phase, double dt, double duty) {
  switch (wave) {
    case Wave::Sine:
      return std::sin(2.0 * kPi * phase);
    case Wave::Saw:
      return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
    case Wave::Square: {
      double s = phase < duty ? 1.0 : -1.0;
      // One correction for the rise at phase 0 and one for the fall at phase duty, which the wrap
      // moves to 0.
      s += PolyBlep(phase, dt) - PolyBlep(Wrap01(phase + 1.0 - duty), dt);
      // The mean is duty - (1 - duty): at duty 0.25 that is -0.5, so the levels become 1.5 and
      // -0.5.
      return s - (2.0 * duty - 1.0);  // no DC for an uneven duty cycle
    }
    case Wave::Triangle:
      return 1.0 - 4.0 * std::fabs(phase - 0.5);  // harmonics fall as 1/n², aliasing is faint
  }
  return 0.0;
}

// A one-pole low-pass run over the buffer from state `y`; returns the final state.
float LowPassRun(Buffer& b, float a, float y, bool write) {
  for (float& x : b) {
    y += a * (x - y);
    if (write) x = y;
  }
  return y;
}

// Gives the share of the gap to the input that the filter closes each sample: 0 at 0 Hz, where the
// state never moves, and still below 1 at the upper clamp.
float PoleCoefficient(float cutoffHz) {
  const double c = std::clamp(static_cast<double>(cutoffHz), 0.0, kRate * 0.49);
  return static_cast<float>(1.0 - std::exp(-2.0 * kPi * c / kRate));
}

}  // namespace

size_t Frames(float seconds) {
  // The negated test sends NaN to 0 along with zero and negative lengths.
  if (!(seconds > 0.0f)) return 0;
  return static_cast<size_t>(std::lround(static_cast<double>(seconds) * kRate));
}

float LoopFrequency(float hz, float seconds) {
  if (!(seconds > 0.0f)) return hz;
  // Holds at least one cycle. For 100.3 Hz over 0.5 s, 50.15 cycles round to 50, which gives 100
  // Hz.
  const double cycles = std::max(1.0, std::round(static_cast<double>(hz) * seconds));
  return static_cast<float>(cycles / seconds);
}

Buffer Oscillator(Wave wave, float fromHz, float toHz, float seconds, float amplitude, float duty) {
  const size_t n = Frames(seconds);
  Buffer b(n);
  // The floor keeps the ratio finite and positive when a frequency is zero or negative.
  const double f0 = std::max(1e-3f, fromHz);
  const double f1 = std::max(1e-3f, toHz);
  const double ratio = f1 / f0;
  const double d = std::clamp(static_cast<double>(duty), 0.01, 0.99);
  if (wave == Wave::Sine && f0 == f1) {  // a steady sine: turned, not computed, sample by sample
    const double step = 2.0 * kPi * f0 / kRate;
    SineRun(0.0, step, n, [&](size_t i, double v) { b[i] = static_cast<float>(amplitude * v); });
    return b;
  }
  double phase = 0.0;
  for (size_t i = 0; i < n; ++i) {
    const double t = n > 1 ? static_cast<double>(i) / static_cast<double>(n) : 0.0;
    const double f = f0 == f1 ? f0 : f0 * std::pow(ratio, t);
    const double dt = f / kRate;
    b[i] = static_cast<float>(amplitude * WaveAt(wave, phase, dt, d));
    // Summing the phase step by step lets the frequency change without a jump in the wave.
    phase = Wrap01(phase + dt);
  }
  return b;
}

Buffer Tone(Wave wave, float hz, float seconds, float amplitude) {
  return Oscillator(wave, hz, hz, seconds, amplitude);
}

Buffer Noise(float seconds, float amplitude, uint32_t seed) {
  Buffer b(Frames(seconds));
  uint32_t s = seed ? seed : 0x9e3779b9u;  // xorshift never leaves 0
  for (float& x : b) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    // The top 24 bits fit a float exactly and map to -1 up to just under 1 before the amplitude.
    x = amplitude * (static_cast<float>(s >> 8) * (2.0f / 16777216.0f) - 1.0f);
  }
  return b;
}

void AddSine(Buffer& b, float hz, float amplitude, float phase) {
  const double a = amplitude;
  // The phase is in radians here, while WaveAt counts it in cycles.
  SineRun(phase, 2.0 * kPi * hz / kRate, b.size(),
          [&](size_t i, double v) { b[i] += static_cast<float>(a * v); });
}

void ApplyAdsr(Buffer& b, const Adsr& env) {
  const size_t n = b.size();
  const double a = std::max(0.0f, env.attack) * kRate;
  const double d = std::max(0.0f, env.decay) * kRate;
  const double r = std::max(0.0f, env.release) * kRate;
  const double s = std::clamp(env.sustain, 0.0f, 1.0f);
  const double releaseStart = std::max(0.0, static_cast<double>(n) - r);
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i);
    double g;
    // A zero attack or decay makes its own test fail, so neither division meets a zero.
    if (t < a) {
      g = t / a;
    } else if (t < a + d) {
      g = 1.0 - (1.0 - s) * (t - a) / d;
    } else {
      g = s;
    }
    // The release scales whichever stage is running, so in a short buffer it can overlap the
    // attack. With 10 release frames the last one gets a factor of 1/10.
    if (t >= releaseStart && r > 0.0) g *= std::max(0.0, (static_cast<double>(n) - t) / r);
    b[i] *= static_cast<float>(g);
  }
}

void ApplyDecay(Buffer& b, float timeConstant, size_t from) {
  if (!(timeConstant > 0.0f)) return;
  const double k = std::exp(-1.0 / (static_cast<double>(timeConstant) * kRate));
  double g = 1.0;
  for (size_t i = from; i < b.size(); ++i) {
    b[i] *= static_cast<float>(g);
    g *= k;
  }
}

void FadeIn(Buffer& b, float seconds) {
  const size_t n = std::min(Frames(seconds), b.size());
  for (size_t i = 0; i < n; ++i) b[i] *= static_cast<float>(i) / static_cast<float>(n);
}

void FadeOut(Buffer& b, float seconds) {
  const size_t n = std::min(Frames(seconds), b.size());
  const size_t start = b.size() - n;
  for (size_t i = 0; i < n; ++i) {
    // With n = 4 the gains are 3/4, 1/2, 1/4, 0, the mirror of FadeIn.
    b[start + i] *= static_cast<float>(n - 1 - i) / static_cast<float>(n);  // ends on exact zero
  }
}

void Tremolo(Buffer& b, float hz, float depth, float phase) {
  SineRun(phase, 2.0 * kPi * hz / kRate, b.size(),
          [&](size_t i, double s) { b[i] *= static_cast<float>(1.0 - depth * (1.0 - s) * 0.5); });
}

void LowPass(Buffer& b, float cutoffHz, bool periodic) {
  if (b.empty()) return;
  const float a = PoleCoefficient(cutoffHz);
  float y = b.front();
  if (periodic) y = LowPassRun(b, a, 0.0f, false);  // the state one turn of the loop leaves
  LowPassRun(b, a, y, true);
}

void HighPass(Buffer& b, float cutoffHz, bool periodic) {
  if (b.empty()) return;
  // LowPass overwrites its buffer, so it works on a copy and the input stays whole for the
  // subtraction.
  Buffer low = b;
  LowPass(low, cutoffHz, periodic);
  for (size_t i = 0; i < b.size(); ++i) b[i] -= low[i];
}

void Gain(Buffer& b, float gain) {
  for (float& x : b) x *= gain;
}

void MixInto(Buffer& dst, const Buffer& src, float gain, size_t offset) {
  if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0f);
  for (size_t i = 0; i < src.size(); ++i) dst[offset + i] += gain * src[i];
}

float Peak(const Buffer& b) {
  float p = 0.0f;
  for (float x : b) p = std::max(p, std::fabs(x));
  return p;
}

void Normalize(Buffer& b, float peak) {
  const float p = Peak(b);
  if (p > 0.0f) Gain(b, peak / p);
}

void RemoveDc(Buffer& b) {
  if (b.empty()) return;
  double sum = 0.0;
  for (float x : b) sum += x;
  const float mean = static_cast<float>(sum / static_cast<double>(b.size()));
  for (float& x : b) x -= mean;
}

void MakeSeamless(Buffer& b, float seconds) {
  // At most half the buffer, so the head being written never overlaps the tail being read.
  const size_t n = std::min(Frames(seconds), b.size() / 2);
  if (n == 0) return;
  const size_t keep = b.size() - n;
  for (size_t i = 0; i < n; ++i) {
    const double t = (static_cast<double>(i) + 0.5) / static_cast<double>(n);
    const double in = std::sin(0.5 * kPi * t);
    const double out = std::cos(0.5 * kPi * t);
    // With 100 frames and n = 10, keep is 90: new frame 0 is mostly old frame 90, which followed
    // frame 89, now the last. The squares of in and out sum to 1, which holds the power steady for
    // unrelated signals such as noise.
    b[i] = static_cast<float>(b[i] * in + b[keep + i] * out);  // the tail runs on into the head
  }
  b.resize(keep);
}

float SeamJump(const Buffer& b) { return b.empty() ? 0.0f : std::fabs(b.back() - b.front()); }

}  // namespace pp::synth
