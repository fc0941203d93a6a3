// ParticleEffect: a simple emitter of camera-facing billboards. Reads from the scene:
// PlayOnStart, Loop, Duration, Rate (particles per second), Burst (particles at each start),
// Lifetime, Speed, Size, StartColor, Gravity, MaxParticles. Particles move in world space from the
// object's position, spreading around its forward. Offers Play, Stop (no new particles; the living
// ones finish), Clear and IsPlaying. The render module moves them each frame, headless too.
#pragma once

#include <random>
#include <vector>

#include "platform/core/TypeInfo.h"

namespace platform {

struct Particle {
    Vec3 Position{0};
    Vec3 Velocity{0};
    float Age = 0;
    float Lifetime = 1;
    Color Tint;
};

class ParticleEffect : public Component {
public:
    static void Describe(TypeInfo<ParticleEffect>& t) {
        t.Summary("A simple emitter of camera-facing billboards.");
        t.Field("PlayOnStart", &ParticleEffect::PlayOnStart);
        t.Field("Loop", &ParticleEffect::Loop);
        t.Field("Duration", &ParticleEffect::Duration);
        t.Field("Rate", &ParticleEffect::Rate);
        t.Field("Burst", &ParticleEffect::Burst);
        t.Field("Lifetime", &ParticleEffect::Lifetime);
        t.Field("Speed", &ParticleEffect::Speed);
        t.Field("Size", &ParticleEffect::Size);
        t.Field("StartColor", &ParticleEffect::StartColor);
        t.Field("Gravity", &ParticleEffect::Gravity);
        t.Field("MaxParticles", &ParticleEffect::MaxParticles);
        t.Method("Play", &ParticleEffect::Play);
        t.Method("Stop", &ParticleEffect::Stop);
        t.Method("Clear", &ParticleEffect::Clear);
    }

    bool PlayOnStart = true;
    bool Loop = true;
    float Duration = 1;  // seconds of emission per cycle
    float Rate = 20;
    int Burst = 0;
    float Lifetime = 1;
    float Speed = 1;
    float Size = 0.2f;
    Color StartColor = Color::White();
    float Gravity = 0;  // metres per second squared, downward
    int MaxParticles = 200;

    void OnStart() override;
    void OnDisable() override;

    void Play();
    void Stop();
    void Clear();
    // Emitting, or particles still alive.
    bool IsPlaying() const { return emitting_ || !particles_.empty(); }
    bool IsEmitting() const { return emitting_; }
    const std::vector<Particle>& Particles() const { return particles_; }

    // Advances by dt seconds (the render module calls it).
    void Simulate(float dt);

private:
    void Emit(int count);

    std::vector<Particle> particles_;
    bool emitting_ = false;
    float time_ = 0;
    float pending_ = 0;     // fractional particles owed by the rate
    std::minstd_rand rng_;  // its own, so effects leave the game's random sequence alone
};

}  // namespace platform
