// SoundCatalogue: the game's sounds, synthesised from noise, tones and filters. Each sound has its
// own fixed seed, so the same samples come out at every start-up.
#include "assets/SoundCatalogue.h"

#include <algorithm>
#include <array>
#include <utility>

#include "assets/Synth.h"
#include "content/SoundNames.h"

namespace assets {

namespace {

using namespace synth;
using content::sound_names::Sound;

// Turns a sound name into finished 16-bit samples. BuildSound finds the name in a table and calls
// the maker paired with it, handing over the entry whose length and loop flag the maker uses. A
// maker fills a float Buffer sample by sample, often mixing in layers from shared pieces such as
// Explosion, MetalStrike and Click, and Finish then scales the result to its peak. One-shots have
// their edges faded before that step, while loops depend on whole cycles per clip and on noise
// closed with CloseLoop. Generators and filters are local to each call, so no state passes from
// one sound to the next.
constexpr int kFilterStep = 32;  // samples between updates of a sweeping filter

// Pieces used by several sounds ---------------------------------------------------------------------

// One machine-gun shot: a sharp crack, a filtered body, a low thump and a short room tail.
void AddShot(Buffer& out, float start, std::uint32_t seed, float gain) {
  const int n = Samples(0.35f);
  const int offset = Samples(start);
  WhiteNoise noise(seed);
  Svf body(4000.0f, 0.8f);
  OnePole tail(900.0f);
  Phase thump;
  // The second condition trims a shot that runs past the end of the buffer. Samples are added, not
  // assigned, because a shot lasts 0.35 s and may overlap the one before it.
  for (int i = 0; i < n && offset + i < static_cast<int>(out.size()); ++i) {
    const float t = Seconds(i);
    const float w = noise.Next();
    // The cut-off falls from 4000 Hz towards 300 Hz; after 0.03 s it is about 300 + 3700 * 0.37 =
    // 1660 Hz. Recomputing the filter takes a tangent, so it is done once per kFilterStep samples,
    // starting at sample 0.
    if (i % kFilterStep == 0) body.Set(300.0f + 3700.0f * std::exp(-t / 0.03f), 0.8f);
    const float crack = w * Decay(t, 0.004f);
    const float bodyPart = body.Process(w).low * Decay(t, 0.05f) * 1.6f;
    const float low = std::sin(kTau * thump.Next(55.0f + 110.0f * std::exp(-t / 0.025f))) * Strike(t, 0.001f, 0.06f);
    const float room = tail.Low(w) * Strike(t, 0.01f, 0.12f) * 0.6f;
    out[static_cast<std::size_t>(offset + i)] += gain * (0.6f * crack + bodyPart + 0.8f * low + room);
  }
}

// Makers fill this by position, so reordering the fields would silently change the explosions:
// {2.0f, 1800.0f, 0.5f, 0.8f} means 2 s long, 1800 Hz bright, roar 0.5 s, rumble 0.8 s.
struct Blast {
  float seconds;
  float brightness;  // cut-off of the first flash, Hz
  float decay;       // time constant of the roar
  float rumble;      // time constant of the low rumble
};

// Explosion: a bright flash closing to a dark roar, a rumble, a thump and crackle.
Buffer Explosion(const Blast& blast, std::uint32_t seed) {
  Buffer out = Silence(blast.seconds);
  WhiteNoise noise(seed);
  // The crackle draws from its own generator, with a seed derived from the caller's, so that its
  // timing does not use up values from the noise stream.
  Lcg sparks(seed * 3u + 1u);
  Svf roar(blast.brightness, 0.9f);
  OnePole rumbleFilter(120.0f);
  Phase thump;
  float brown = 0.0f, crackle = 0.0f;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = Seconds(static_cast<int>(i));
    const float w = noise.Next();
    // The sweep starts 200 Hz above brightness and settles at 200 Hz. With brightness 2800 it
    // opens at 3000 Hz and is near 1230 Hz after 0.12 s.
    if (i % kFilterStep == 0) roar.Set(200.0f + blast.brightness * std::exp(-t / 0.12f), 0.9f);
    // A leaky sum of the noise, which favours low frequencies. The leak keeps it bounded: a steady
    // input of 1 would settle at 0.15 / (1 - 0.985) = 10.
    brown = 0.985f * brown + 0.15f * w;
    // Each sample has a chance of about 0.4 % of starting a spark at first, shrinking with a time
    // constant of 0.4 s. A new spark replaces the level of the old one instead of adding to it, so
    // crackle never exceeds 1.
    if (sparks.Unit() < 0.004f * std::exp(-t / 0.4f)) crackle = sparks.Range(0.3f, 1.0f);
    crackle *= 0.992f;
    const float body = roar.Process(w).low * Strike(t, 0.004f, blast.decay);
    const float rumble = rumbleFilter.Low(brown) * Strike(t, 0.02f, blast.rumble) * 2.0f;
    const float low = std::sin(kTau * thump.Next(30.0f + 45.0f * std::exp(-t / 0.08f))) * Strike(t, 0.002f, 0.18f);
    // The crackle level multiplies the raw noise w, so a spark is heard as a short burst of noise,
    // not as a step in the signal.
    out[i] = 1.2f * body + rumble + 0.9f * low + 0.5f * crackle * w;
  }
  return out;
}

// Struck metal: inharmonic partials with their own decays over a short noisy transient.
Buffer MetalStrike(float seconds, float fundamental, float decay, std::uint32_t seed) {
  // Pairs of frequency ratio and amplitude. The ratios are not whole numbers, which keeps the
  // partials from fusing into one musical note; for a fundamental of 310 Hz the second lies at 719
  // Hz.
  constexpr std::array<std::pair<float, float>, 5> kPartials{
      {{1.0f, 1.0f}, {2.32f, 0.7f}, {4.25f, 0.5f}, {6.63f, 0.35f}, {9.38f, 0.25f}}};
  Buffer out = Silence(seconds);
  for (std::size_t k = 0; k < kPartials.size(); ++k) {
    // Each partial starts k radians into its cycle, so the five do not all begin at the same point
    // of their waves.
    Sine tone(fundamental * kPartials[k].first, static_cast<float>(k));
    // Higher partials die sooner: with decay 0.35 the time constants run from 0.35 s for k = 0
    // down to 0.35 / 3.4 = 0.10 s for k = 4.
    const float tau = decay / (1.0f + 0.6f * static_cast<float>(k));
    for (std::size_t i = 0; i < out.size(); ++i) {
      out[i] += kPartials[k].second * tone.Next() * Strike(Seconds(static_cast<int>(i)), 0.0005f, tau);
    }
  }
  WhiteNoise noise(seed);
  OnePole high(2500.0f);
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i] += 0.8f * high.High(noise.Next()) * Decay(Seconds(static_cast<int>(i)), 0.006f);
  }
  return out;
}

// A click: a tiny burst of noise ringing a resonant band.
Buffer Click(float hz, float q, float seconds, std::uint32_t seed) {
  Buffer out = Silence(seconds);
  WhiteNoise noise(seed);
  Svf ring(hz, q);
  const int burst = Samples(0.0008f);
  for (std::size_t i = 0; i < out.size(); ++i) {
    // Noise feeds the filter for the first 0.8 ms only. After that the input is zero and what is
    // heard is the filter ringing on at hz, so q decides how long the click sings.
    const float x = static_cast<int>(i) < burst ? noise.Next() : 0.0f;
    out[i] = ring.Process(x).band * Decay(Seconds(static_cast<int>(i)), seconds * 0.25f);
  }
  return out;
}

// Water thrown up and falling back: impact, hiss, body and bubbles.
Buffer WaterSplash(float seconds, float scale, std::uint32_t seed) {
  Buffer out = Silence(seconds);
  WhiteNoise noise(seed);
  OnePole impact(800.0f);
  // A smaller scale gives a higher and shorter splash with fewer bubbles: at 0.5 the hiss band
  // moves to 5000 Hz, the body to 1200 Hz, and 7 bubbles are made instead of 14.
  Svf hiss(2500.0f / scale, 0.6f), body(600.0f / scale, 0.8f);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = Seconds(static_cast<int>(i));
    const float w = noise.Next();
    out[i] = 1.5f * impact.Low(w) * Strike(t, 0.003f, 0.05f) + hiss.Process(w).band * Strike(t, 0.03f, 0.35f * scale) +
             1.2f * body.Process(w).band * Strike(t, 0.01f, 0.2f * scale);
  }
  Lcg rng(seed + 99u);
  const int bubbles = static_cast<int>(14.0f * scale);
  for (int b = 0; b < bubbles; ++b) {
    // The three draws are separate statements, which fixes their order; swapping them would give
    // each bubble different values. The range also needs seconds * 0.7 to be above 0.06.
    const float start = rng.Range(0.06f, seconds * 0.7f);
    const float f0 = rng.Range(300.0f, 900.0f) / scale;
    const float gain = rng.Range(0.15f, 0.35f);
    Buffer bubble = Silence(0.05f);
    Phase phase;
    for (std::size_t i = 0; i < bubble.size(); ++i) {
      const float t = Seconds(static_cast<int>(i));
      // The pitch climbs as the bubble sounds, reaching 1 + 12 * 0.05 = 1.6 times f0 at the end of
      // its 0.05 s.
      bubble[i] = std::sin(kTau * phase.Next(f0 * (1.0f + 12.0f * t))) * Strike(t, 0.002f, 0.012f);
    }
    Mix(out, bubble, start, gain);
  }
  return out;
}

// sin(k * phi) for k = 1..count, weighted by weight(k), by the Chebyshev recurrence.
template <class Weight>
float Harmonics(float phi, int count, const Weight& weight) {
  // Uses sin((k+1)phi) = 2cos(phi)sin(k phi) - sin((k-1)phi), so one sine and one cosine serve
  // every harmonic. For phi = pi/2, s1 is 1 and c2 is 0, and cur runs 1, 0, -1, 0 for k = 1 to 4.
  const float s1 = std::sin(phi), c2 = 2.0f * std::cos(phi);
  float prev = 0.0f, cur = s1, sum = 0.0f;
  for (int k = 1; k <= count; ++k) {
    sum += weight(k) * cur;
    const float next = c2 * cur - prev;
    prev = cur;
    cur = next;
  }
  return sum;
}

// The sounds ------------------------------------------------------------------------------------

SoundData Gunfire(const Sound& s) {
  Buffer b = Silence(s.seconds);
  AddShot(b, 0.0f, 11u, 1.0f);
  FadeEdges(b, 0.0005f, 0.03f);
  return Finish(b, 0.9f, s.loop);
}

SoundData GunBurst(const Sound& s) {
  // Seven shots 0.2 s apart: the gun's rate of fire.
  Buffer b = Silence(s.seconds);
  // Varies only the loudness from shot to shot. The noise of each shot differs through its seed,
  // 100 to 106, so the burst does not sound like one sample repeated.
  Lcg rng(12u);
  for (int k = 0; k < 7; ++k)
    AddShot(b, 0.2f * static_cast<float>(k), 100u + static_cast<std::uint32_t>(k), rng.Range(0.85f, 1.0f));
  FadeEdges(b, 0.0005f, 0.08f);
  return Finish(b, 0.9f, s.loop);
}

SoundData BulletImpact(const Sound& s) {
  Buffer b = Silence(s.seconds);
  WhiteNoise noise(13u);
  OnePole thud(600.0f), high(3000.0f);
  Sine ping(2300.0f);
  Phase whine;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const float t = Seconds(static_cast<int>(i));
    const float w = noise.Next();
    // The whine falls by 5600 Hz per second, from 3200 Hz to 1520 Hz at 0.3 s. A clip longer than
    // about 0.57 s would take this frequency below zero.
    b[i] = high.High(w) * Decay(t, 0.003f) + 1.5f * thud.Low(w) * Decay(t, 0.02f) +
           0.5f * ping.Next() * Decay(t, 0.03f) +
           0.25f * std::sin(kTau * whine.Next(3200.0f - 5600.0f * t)) * Strike(t, 0.02f, 0.07f);
  }
  FadeEdges(b, 0.0005f, 0.03f);
  return Finish(b, 0.7f, s.loop);
}

SoundData MetalHit(const Sound& s) {
  Buffer b = MetalStrike(s.seconds, 310.0f, 0.35f, 14u);
  Sine thunk(120.0f);
  for (std::size_t i = 0; i < b.size(); ++i)
    b[i] += 0.8f * thunk.Next() * Strike(Seconds(static_cast<int>(i)), 0.001f, 0.05f);
  FadeEdges(b, 0.0005f, 0.05f);
  return Finish(b, 0.8f, s.loop);
}

SoundData ExplosionSound(const Sound& s) {
  Buffer b = Explosion({s.seconds, 2800.0f, 0.45f, 0.7f}, 15u);
  FadeEdges(b, 0.001f, 0.2f);
  return Finish(b, 0.95f, s.loop);
}

SoundData BigExplosion(const Sound& s) {
  Buffer b = Explosion({s.seconds, 2200.0f, 0.7f, 1.2f}, 16u);
  // Two smaller blasts follow the main one. They end at 0.35 + 2.0 = 2.35 s and 0.9 + 1.6 = 2.5 s;
  // in a shorter clip Mix would cut them off. Their own seeds keep them from being copies of the
  // first.
  Mix(b, Explosion({2.0f, 1800.0f, 0.5f, 0.8f}, 17u), 0.35f, 0.7f);
  Mix(b, Explosion({1.6f, 1500.0f, 0.4f, 0.6f}, 18u), 0.9f, 0.5f);
  FadeEdges(b, 0.001f, 0.3f);
  return Finish(b, 0.98f, s.loop);
}

SoundData SplashSound(const Sound& s) {
  Buffer b = WaterSplash(s.seconds, 1.0f, 19u);
  FadeEdges(b, 0.001f, 0.15f);
  return Finish(b, 0.8f, s.loop);
}

SoundData WaterSplashSmall(const Sound& s) {
  Buffer b = WaterSplash(s.seconds, 0.5f, 20u);
  FadeEdges(b, 0.001f, 0.08f);
  return Finish(b, 0.7f, s.loop);
}

SoundData Tick(const Sound& s) {
  Buffer b = Click(3500.0f, 8.0f, s.seconds, 21u);
  Mix(b, Click(1200.0f, 5.0f, s.seconds, 22u), 0.0f, 0.6f);
  FadeEdges(b, 0.0003f, 0.005f);
  return Finish(b, 0.5f, s.loop);
}

SoundData Alarm(const Sound& s) {
  // A siren rising and falling once a second; 650 whole cycles per loop, so the loop is seamless.
  const int length = Samples(s.seconds);
  Buffer b(static_cast<std::size_t>(length), 0.0f);
  Phase phase;
  for (int i = 0; i < length; ++i) {
    const float t = Seconds(i);
    // The pitch swings between 400 and 900 Hz. Over a full second the sine term averages to zero,
    // leaving 650 cycles; the clip length must therefore be a whole number of seconds.
    const float phi = kTau * phase.Next(650.0f + 250.0f * std::sin(kTau * t));
    b[static_cast<std::size_t>(i)] = Harmonics(phi, 6, [](int k) { return 1.0f / static_cast<float>(k); });
  }
  return Finish(b, 0.6f, s.loop);
}

SoundData RadarPing(const Sound& s) {
  Buffer ping = Silence(0.45f);
  Sine tone(1400.0f), overtone(2800.0f);
  for (std::size_t i = 0; i < ping.size(); ++i) {
    const float t = Seconds(static_cast<int>(i));
    ping[i] = (tone.Next() + 0.15f * overtone.Next() * Decay(t, 0.05f)) * Strike(t, 0.004f, 0.12f);
  }
  Buffer b = Silence(s.seconds);
  Mix(b, ping, 0.0f, 1.0f);
  Mix(b, ping, 0.28f, 0.3f);
  // The echoes overlap the ping, which lasts 0.45 s. This last one would end at 1.01 s, so in a 1
  // s clip Mix drops its final 0.01 s.
  Mix(b, ping, 0.56f, 0.1f);
  FadeEdges(b, 0.001f, 0.05f);
  return Finish(b, 0.6f, s.loop);
}

Buffer Beep(float seconds, float hz, float tau) {
  Buffer b = Silence(seconds);
  Phase phase;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const float t = Seconds(static_cast<int>(i));
    const float phi = kTau * phase.Next(hz);
    // Only the odd harmonics sound, at 1, 1/9 and 1/25, which gives a soft, hollow tone. A tau of
    // 0 holds the level until the closing fade; a positive tau starts the decay at 0.1 s.
    b[i] = Harmonics(phi, 5, [](int k) { return k % 2 == 1 ? 1.0f / static_cast<float>(k * k) : 0.0f; }) *
           Attack(t, 0.005f) * (tau > 0.0f && t > 0.1f ? Decay(t - 0.1f, tau) : 1.0f);
  }
  // No fade-in is needed here because Attack already shapes the start. FadeEdges accepts the zero
  // length: its fade-in loop then does not run.
  FadeEdges(b, 0.0f, 0.03f);
  return b;
}

SoundData CountdownBeep(const Sound& s) {
  return Finish(Beep(s.seconds, 880.0f, 0.0f), 0.5f, s.loop);
}

SoundData CountdownGo(const Sound& s) {
  Buffer b = Beep(s.seconds, 1320.0f, 0.35f);
  Mix(b, Beep(s.seconds, 660.0f, 0.35f), 0.0f, 0.5f);
  return Finish(b, 0.6f, s.loop);
}

SoundData EngineLoop(const Sound& s) {
  // Radial engine: harmonics of 31 Hz with a propeller beat of 18 Hz; whole cycles in one second.
  const int length = Samples(s.seconds);
  Buffer tones(static_cast<std::size_t>(length), 0.0f);
  Lcg rng(23u);
  for (int k = 1; k <= 24; ++k) {
    // Random starting phases spread the 24 harmonics, which would otherwise all rise together and
    // make one tall spike per cycle. After Finish scales to the peak, such a spike would leave the
    // rest quiet.
    Sine h(31.0f * static_cast<float>(k), rng.Range(0.0f, kTau));
    const float amp = 1.0f / std::pow(static_cast<float>(k), 0.8f);
    for (float& v : tones) v += amp * h.Next();
  }
  // The extra 0.1 s is the tail that CloseLoop blends into the start before cutting the buffer
  // back to length. The tones skip this step since their whole cycles already meet at the seam.
  Buffer noise(static_cast<std::size_t>(length + Samples(0.1f)), 0.0f);
  WhiteNoise white(24u);
  OnePole low(400.0f);
  for (float& v : noise) v = 2.0f * low.Low(white.Next());
  CloseLoop(noise, length, true);
  Buffer b(static_cast<std::size_t>(length));
  for (int i = 0; i < length; ++i) {
    const float beat = 1.0f - 0.25f * (0.5f + 0.5f * std::sin(kTau * 18.0f * Seconds(i)));
    b[static_cast<std::size_t>(i)] = beat * (tones[static_cast<std::size_t>(i)] + noise[static_cast<std::size_t>(i)]);
  }
  return Finish(b, 0.55f, s.loop);
}

SoundData AircraftCrash(const Sound& s) {
  constexpr float kImpact = 2.2f;
  Buffer b = Silence(s.seconds);
  Phase whine;
  Sine buzz(40.0f);
  WhiteNoise noise(25u);
  OnePole sputter(6.0f);
  // This loop writes up to kImpact without checking the buffer's size, so the clip must last at
  // least 2.2 s. The rest of it holds the explosion and the metal strike.
  for (int i = 0; i < Samples(kImpact); ++i) {
    const float t = Seconds(i);
    const float u = t / kImpact;
    // Here u runs from 0 to 1 up to the impact, and the whine drops from 1100 Hz to 1100 * 0.3 =
    // 330 Hz, while the factor 0.3 + 0.7u raises its loudness.
    const float phi = kTau * whine.Next(1100.0f * (1.0f - 0.7f * std::pow(u, 1.2f)));
    // The slow filter leaves only a small signal, so it is multiplied by 40 and clamped; the buzz
    // then wavers between 0.4 and 1.0 of its level.
    const float misfire = 0.7f + 0.3f * std::clamp(sputter.Low(noise.Next()) * 40.0f, -1.0f, 1.0f);
    b[static_cast<std::size_t>(i)] =
        (0.3f + 0.7f * u) * (std::sin(phi) + 0.3f * std::sin(2.0f * phi)) * 0.6f + 0.35f * buzz.Next() * misfire;
  }
  Mix(b, Explosion({1.0f, 2600.0f, 0.35f, 0.5f}, 26u), kImpact, 1.2f);
  Mix(b, MetalStrike(0.6f, 180.0f, 0.15f, 27u), kImpact + 0.02f, 0.6f);
  FadeEdges(b, 0.01f, 0.2f);
  return Finish(b, 0.95f, s.loop);
}

SoundData TorpedoRun(const Sound& s) {
  // Propeller hum at 120 Hz beating at 40 Hz, over bubbling water.
  const int length = Samples(s.seconds);
  Buffer b(static_cast<std::size_t>(length), 0.0f);
  Phase phase;
  for (int i = 0; i < length; ++i) {
    const float t = Seconds(i);
    const float beat = 1.0f - 0.3f * (0.5f + 0.5f * std::sin(kTau * 40.0f * t));
    b[static_cast<std::size_t>(i)] =
        beat * Harmonics(kTau * phase.Next(120.0f), 6, [](int k) { return 1.0f / static_cast<float>(k); });
  }
  Buffer water(static_cast<std::size_t>(length + Samples(0.1f)), 0.0f);
  WhiteNoise noise(28u);
  Svf band(800.0f, 1.5f);
  for (std::size_t i = 0; i < water.size(); ++i) {
    const float t = Seconds(static_cast<int>(i));
    // The 4 Hz pulsing repeats every 0.25 s, so for a clip of whole seconds the tail past length
    // is at the same point of the pulse as the start it is blended into.
    water[i] = band.Process(noise.Next()).band * (0.7f + 0.3f * std::sin(kTau * 4.0f * t));
  }
  CloseLoop(water, length, true);
  for (int i = 0; i < length; ++i) b[static_cast<std::size_t>(i)] += 0.8f * water[static_cast<std::size_t>(i)];
  return Finish(b, 0.45f, s.loop);
}

SoundData TorpedoLaunch(const Sound& s) {
  Buffer b = Silence(s.seconds);
  WhiteNoise noise(29u);
  Svf air(3000.0f, 0.7f);
  OnePole wash(1200.0f);
  Phase thump;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const float t = Seconds(static_cast<int>(i));
    const float w = noise.Next();
    if (i % kFilterStep == 0) air.Set(500.0f + 2500.0f * std::exp(-t / 0.2f), 0.7f);
    b[i] = std::sin(kTau * thump.Next(40.0f + 50.0f * std::exp(-t / 0.05f))) * Strike(t, 0.002f, 0.08f) +
           1.2f * air.Process(w).band * Strike(t, 0.01f, 0.25f) + 0.8f * wash.Low(w) * Strike(t - 0.25f, 0.05f, 0.2f);
  }
  Mix(b, MetalStrike(0.2f, 520.0f, 0.04f, 30u), 0.0f, 0.4f);
  FadeEdges(b, 0.001f, 0.08f);
  return Finish(b, 0.8f, s.loop);
}

SoundData GlassCrack(const Sound& s) {
  Buffer b = Silence(s.seconds);
  WhiteNoise noise(31u);
  Svf high(3000.0f, 0.7f);
  constexpr std::array<float, 4> kRings{3100.0f, 4700.0f, 6300.0f, 7900.0f};
  std::array<Sine, 4> rings{Sine(kRings[0]), Sine(kRings[1]), Sine(kRings[2]), Sine(kRings[3])};
  for (std::size_t i = 0; i < b.size(); ++i) {
    const float t = Seconds(static_cast<int>(i));
    float ring = 0.0f;
    for (std::size_t k = 0; k < rings.size(); ++k)
      ring += rings[k].Next() * Decay(t, 0.12f / (1.0f + static_cast<float>(k)));
    b[i] = high.Process(noise.Next()).high * Decay(t, 0.008f) + 0.3f * ring;
  }
  // The crack running on: ever sparser small snaps.
  Lcg rng(32u);
  float at = 0.02f;
  while (at < 0.5f) {
    const Buffer snap = Click(rng.Range(2500.0f, 6000.0f), 2.0f, 0.012f, rng.Next());
    Mix(b, snap, at, rng.Range(0.4f, 1.2f) * (1.0f - at));
    // The gap widens with time: the random step is scaled by 1.16 at 0.02 s and by nearly 5 near
    // 0.5 s. It is always positive, so the loop ends.
    at += rng.Range(0.004f, 0.02f) * (1.0f + 8.0f * at);
  }
  FadeEdges(b, 0.0005f, 0.05f);
  return Finish(b, 0.8f, s.loop);
}

SoundData ButtonClick(const Sound& s) {
  Buffer b = Click(2200.0f, 6.0f, s.seconds, 33u);
  Mix(b, Click(4000.0f, 6.0f, 0.03f, 34u), 0.012f, 0.5f);
  FadeEdges(b, 0.0003f, 0.005f);
  return Finish(b, 0.5f, s.loop);
}

SoundData SwitchClick(const Sound& s) {
  Buffer b = Click(1500.0f, 4.0f, 0.06f, 35u);
  Mix(b, Click(3000.0f, 5.0f, 0.05f, 36u), 0.02f, 0.7f);
  Sine thud(300.0f);
  for (std::size_t i = 0; i < b.size(); ++i) b[i] += 0.02f * thud.Next() * Decay(Seconds(static_cast<int>(i)), 0.01f);
  // Brings the 0.06 s click to the catalogue length, filling any added part with zeros. This must
  // come before FadeEdges, which fades at the buffer's end.
  b.resize(static_cast<std::size_t>(Samples(s.seconds)), 0.0f);
  FadeEdges(b, 0.0003f, 0.005f);
  return Finish(b, 0.55f, s.loop);
}

SoundData MetalBackground(const Sound& s) {
  // Hull drone: low hum whose frequencies repeat every 4 s, plus noise rumble and ringing plates.
  const int length = Samples(s.seconds);
  Buffer b(static_cast<std::size_t>(length), 0.0f);
  // Each frequency makes whole cycles in 4 s, 61.25 Hz for example 245, and so does the 0.25 Hz
  // swell. A changed frequency must stay a multiple of 0.25 Hz or the loop will click.
  constexpr std::array<std::pair<float, float>, 4> kDrones{
      {{47.5f, 0.25f}, {95.0f, 0.15f}, {142.5f, 0.08f}, {61.25f, 0.1f}}};
  for (const auto& [hz, amp] : kDrones) {
    Sine tone(hz);
    for (int i = 0; i < length; ++i) {
      const float swell = 0.8f + 0.2f * std::sin(kTau * 0.25f * Seconds(i));
      b[static_cast<std::size_t>(i)] += amp * swell * tone.Next();
    }
  }
  Buffer noise(static_cast<std::size_t>(length + Samples(0.25f)), 0.0f);
  WhiteNoise white(37u);
  OnePole rumble(90.0f);
  Svf plateA(420.0f, 20.0f), plateB(780.0f, 25.0f), plateC(1330.0f, 30.0f);
  float brown = 0.0f;
  for (std::size_t i = 0; i < noise.size(); ++i) {
    const float t = Seconds(static_cast<int>(i));
    const float w = white.Next();
    brown = 0.99f * brown + 0.1f * w;
    // The three modulation rates, 0.5, 0.75 and 0.5 Hz, give 2, 3 and 2 whole cycles in 4 s, so
    // the tail and the start it blends into are equally loud.
    noise[i] = 1.5f * rumble.Low(brown) * (0.8f + 0.2f * std::sin(kTau * 0.5f * t)) +
               0.6f * plateA.Process(w).band * (0.6f + 0.4f * std::sin(kTau * 0.75f * t)) +
               0.5f * plateB.Process(w).band * (0.6f + 0.4f * std::sin(kTau * 0.5f * t + 1.0f)) +
               0.4f * plateC.Process(w).band;
  }
  // Two creaks of the hull working in the swell.
  for (float start : {1.1f, 2.9f}) {
    Buffer creak = Silence(0.6f);
    Svf body(250.0f, 12.0f);
    Phase stick;
    for (std::size_t i = 0; i < creak.size(); ++i) {
      const float t = Seconds(static_cast<int>(i));
      if (i % kFilterStep == 0) body.Set(250.0f + 120.0f * t, 12.0f);
      // A narrow pulse, on for a tenth of each cycle, drives the resonant filter. The rate rises
      // from 30 to 42 pulses per second over the creak's 0.6 s.
      const float pulse = stick.Next(30.0f + 20.0f * t) < 0.1f ? 1.0f : 0.0f;
      creak[i] = body.Process(pulse).band * std::sin(std::numbers::pi_v<float> * t / 0.6f);
    }
    // The creaks go in before CloseLoop. In a 4 s loop they span 1.1 to 1.7 s and 2.9 to 3.5 s,
    // clear of the 0.25 s that is blended at the start.
    Mix(noise, creak, start, 0.5f);
  }
  CloseLoop(noise, length, true);
  for (int i = 0; i < length; ++i) b[static_cast<std::size_t>(i)] += noise[static_cast<std::size_t>(i)];
  return Finish(b, 0.4f, s.loop);
}

SoundData SeaAmbient(const Sound& s) {
  const int length = Samples(s.seconds);
  Buffer b(static_cast<std::size_t>(length + Samples(0.25f)), 0.0f);
  WhiteNoise white(38u);
  OnePole low(600.0f), wash(150.0f), hissHigh(5000.0f);
  Svf band(1500.0f, 0.5f);
  for (std::size_t i = 0; i < b.size(); ++i) {
    const float t = Seconds(static_cast<int>(i));
    const float w = white.Next();
    // Swells repeat every 4 s, as the loop does.
    const float swell = 0.55f + 0.3f * std::sin(kTau * 0.5f * t) + 0.15f * std::sin(kTau * 0.25f * t + 1.0f);
    // The weights keep swell between 0.1 and 1. The hiss uses its square, so it falls faster than
    // the body of the sound: at swell 0.5 it has a quarter of its full level.
    b[i] = swell * (low.Low(w) + 0.4f * band.Process(w).band + 2.5f * wash.Low(w)) +
           0.15f * swell * swell * hissHigh.High(w);
  }
  CloseLoop(b, length, true);
  return Finish(b, 0.45f, s.loop);
}

SoundData BombWhistle(const Sound& s) {
  Buffer b = Silence(s.seconds);
  Phase phase;
  WhiteNoise noise(39u);
  Svf air(2400.0f, 8.0f);
  for (std::size_t i = 0; i < b.size(); ++i) {
    const float t = Seconds(static_cast<int>(i));
    // The pitch drops from 2400 Hz to 2400 * 0.3 = 720 Hz at 2 s, with a 6 Hz wobble of half a per
    // cent. The noise filter is retuned to the same frequency so that the breath follows the tone.
    const float hz = 2400.0f * std::pow(0.3f, t / 2.0f) * (1.0f + 0.005f * std::sin(kTau * 6.0f * t));
    if (i % kFilterStep == 0) air.Set(hz, 8.0f);
    const float phi = kTau * phase.Next(hz);
    b[i] = (0.5f + 0.25f * t) * (std::sin(phi) + 0.08f * std::sin(2.0f * phi) + 0.6f * air.Process(noise.Next()).band);
  }
  FadeEdges(b, 0.05f, 0.05f);
  return Finish(b, 0.6f, s.loop);
}

SoundData Reload(const Sound& s) {
  Buffer b = Silence(s.seconds);
  Mix(b, MetalStrike(0.1f, 900.0f, 0.03f, 40u), 0.03f, 0.8f);
  Buffer slide = Silence(0.26f);
  WhiteNoise noise(41u);
  Svf band(1800.0f, 1.2f);
  for (std::size_t i = 0; i < slide.size(); ++i) {
    const float t = Seconds(static_cast<int>(i));
    slide[i] = band.Process(noise.Next()).band * std::sin(std::numbers::pi_v<float> * t / 0.26f);
  }
  // The layers run in order: a strike at 0.03 s, this slide from 0.12 to 0.38 s, then a second
  // strike at 0.45 s with a low clunk 0.02 s behind it.
  Mix(b, slide, 0.12f, 0.6f);
  Mix(b, MetalStrike(0.15f, 700.0f, 0.04f, 42u), 0.45f, 1.0f);
  Sine clunk(200.0f);
  Buffer low = Silence(0.15f);
  for (std::size_t i = 0; i < low.size(); ++i)
    low[i] = clunk.Next() * Strike(Seconds(static_cast<int>(i)), 0.001f, 0.04f);
  Mix(b, low, 0.47f, 0.9f);
  FadeEdges(b, 0.001f, 0.05f);
  return Finish(b, 0.7f, s.loop);
}

SoundData Slide(const Sound& s) {
  Buffer b = Silence(s.seconds);
  WhiteNoise noise(43u);
  Svf band(400.0f, 1.2f);
  for (std::size_t i = 0; i < b.size(); ++i) {
    const float t = Seconds(static_cast<int>(i));
    // The band rises from 400 Hz to 2400 Hz over 0.55 s, and min holds it there.
    if (i % kFilterStep == 0) band.Set(400.0f * std::pow(6.0f, std::min(t / 0.55f, 1.0f)), 1.2f);
    // A squared half sine, zero at both ends. Without the cut at 0.55 s it would swell up again.
    const float env = t < 0.55f ? std::pow(std::sin(std::numbers::pi_v<float> * t / 0.55f), 2.0f) : 0.0f;
    b[i] = band.Process(noise.Next()).band * env;
  }
  Sine thud(150.0f);
  Buffer low = Silence(0.1f);
  for (std::size_t i = 0; i < low.size(); ++i)
    low[i] = thud.Next() * Strike(Seconds(static_cast<int>(i)), 0.001f, 0.04f);
  Mix(b, low, 0.48f, 0.4f);
  FadeEdges(b, 0.005f, 0.03f);
  return Finish(b, 0.5f, s.loop);
}

SoundData Reward(const Sound& s) {
  constexpr std::array<float, 4> kNotes{1046.5f, 1318.5f, 1568.0f, 2093.0f};  // C E G C
  Buffer b = Silence(s.seconds);
  for (std::size_t n = 0; n < kNotes.size(); ++n) {
    Buffer bell = Silence(0.6f);
    Sine f1(kNotes[n]), f2(kNotes[n] * 2.0f), f3(kNotes[n] * 3.0f);
    for (std::size_t i = 0; i < bell.size(); ++i) {
      const float t = Seconds(static_cast<int>(i));
      bell[i] = (f1.Next() + 0.4f * f2.Next() * Decay(t, 0.08f) + 0.2f * f3.Next() * Decay(t, 0.05f)) *
                Strike(t, 0.003f, 0.25f);
    }
    // Notes start 0.08 s apart and ring over each other. The last begins at 0.24 s and ends at
    // 0.84 s, so a shorter clip would cut it.
    Mix(b, bell, 0.08f * static_cast<float>(n), 1.0f);
  }
  FadeEdges(b, 0.0f, 0.05f);
  return Finish(b, 0.6f, s.loop);
}

}  // namespace

std::optional<SoundData> BuildSound(std::string_view name) {
  namespace n = content::sound_names;
  using Maker = SoundData (*)(const content::sound_names::Sound&);
  // The first match wins, so names must be unique. The pairs hold references, so each Sound must
  // be an object with static storage. A new sound needs a maker and a row here.
  static constexpr std::pair<const n::Sound&, Maker> kMakers[] = {
      {n::kGunfire, Gunfire},
      {n::kGunBurst, GunBurst},
      {n::kBulletImpact, BulletImpact},
      {n::kMetalHit, MetalHit},
      {n::kExplosion, ExplosionSound},
      {n::kBigExplosion, BigExplosion},
      {n::kSplash, SplashSound},
      {n::kWaterSplashSmall, WaterSplashSmall},
      {n::kTick, Tick},
      {n::kAlarm, Alarm},
      {n::kRadarPing, RadarPing},
      {n::kCountdownBeep, CountdownBeep},
      {n::kCountdownGo, CountdownGo},
      {n::kEngineLoop, EngineLoop},
      {n::kAircraftCrash, AircraftCrash},
      {n::kTorpedoRun, TorpedoRun},
      {n::kTorpedoLaunch, TorpedoLaunch},
      {n::kGlassCrack, GlassCrack},
      {n::kButtonClick, ButtonClick},
      {n::kSwitchClick, SwitchClick},
      {n::kMetalBackground, MetalBackground},
      {n::kSeaAmbient, SeaAmbient},
      {n::kBombWhistle, BombWhistle},
      {n::kReload, Reload},
      {n::kSlide, Slide},
      {n::kReward, Reward},
  };
  for (const auto& [sound, make] : kMakers) {
    if (sound.name == name) return make(sound);
  }
  return std::nullopt;
}

}  // namespace assets
